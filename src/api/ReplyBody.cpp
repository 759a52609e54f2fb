#include "api/ReplyBody.h"

#include <zlib.h>

#include <algorithm>

namespace {

// Inflated in steps of this size, so one step can overshoot the limit by no more than this.
constexpr int kInflateStep = 64 * 1024;
// A byte array, and the text made from it, must stay well inside their 2 GiB bound.
constexpr qint64 kLargestLimit = qint64(1024) * 1024 * 1024;

} // namespace

struct ReplyBody::Inflater
{
    z_stream stream{};
    bool ready = false;

    Inflater()
    {
        // 15 + 32: a gzip or a zlib header, whichever the body starts with.
        ready = inflateInit2(&stream, MAX_WBITS + 32) == Z_OK;
    }
    ~Inflater()
    {
        if (ready)
            inflateEnd(&stream);
    }
};

ReplyBody::ReplyBody(qint64 limit) : limit(std::clamp<qint64>(limit, 0, kLargestLimit)) {}

ReplyBody::~ReplyBody() = default;

void ReplyBody::SetContentEncoding(const QByteArray& encoding)
{
    const QByteArray name = encoding.trimmed().toLower();
    if (name == "gzip" || name == "x-gzip" || name == "deflate")
        inflater = std::make_unique<Inflater>();
    else
        inflater.reset();
}

bool ReplyBody::Append(const QByteArray& chunk)
{
    if (currentState != State::Reading)
        return false;
    encodedSize += chunk.size();
    if (encodedSize > limit) {
        currentState = State::TooLarge;
        return false;
    }
    if (!inflater) {
        if (decoded.size() + qint64(chunk.size()) > limit) {
            currentState = State::TooLarge;
            return false;
        }
        decoded.append(chunk);
        return true;
    }
    return Inflate(chunk);
}

bool ReplyBody::Inflate(const QByteArray& chunk)
{
    if (!inflater->ready) {
        currentState = State::Corrupt;
        return false;
    }
    // Bytes after the end of the compressed stream are not part of the body.
    if (streamEnded || chunk.isEmpty())
        return true;

    z_stream& stream = inflater->stream;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.constData()));
    stream.avail_in = static_cast<uInt>(chunk.size());
    for (;;) {
        const int before = decoded.size();
        decoded.resize(before + kInflateStep);
        stream.next_out = reinterpret_cast<Bytef*>(decoded.data() + before);
        stream.avail_out = kInflateStep;
        const int result = inflate(&stream, Z_NO_FLUSH);
        decoded.resize(before + kInflateStep - int(stream.avail_out));
        if (decoded.size() > limit) {
            decoded.truncate(int(limit));
            currentState = State::TooLarge;
            return false;
        }
        if (result == Z_STREAM_END) {
            streamEnded = true;
            return true;
        }
        if (result != Z_OK && result != Z_BUF_ERROR) {
            currentState = State::Corrupt;
            return false;
        }
        // Room left in the output means inflate has used up this chunk; a full output may hide more.
        if (stream.avail_out > 0)
            return true;
    }
}

ReplyBody::State ReplyBody::Finish()
{
    if (currentState != State::Reading)
        return currentState;
    // A compressed body that stops short of its end is not a body; an empty one is an empty body.
    if (inflater && !streamEnded && encodedSize > 0)
        currentState = State::Corrupt;
    else
        currentState = State::Complete;
    return currentState;
}
