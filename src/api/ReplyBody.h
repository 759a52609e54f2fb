#pragma once

#include <QByteArray>

#include <memory>

// The body of one reply as it arrives from the network. It undoes a gzip or deflate content coding
// itself, so that a small compressed reply can never inflate beyond the limit, and it stops taking bytes
// once the body, encoded or decoded, has grown past that limit.
class ReplyBody
{
public:
    enum class State
    {
        Reading,  // more bytes may come
        TooLarge, // the body grew past the limit; what came after is dropped
        Corrupt,  // a compressed body that cannot be decoded
        Complete  // Finish() found the body whole
    };

    explicit ReplyBody(qint64 limit);
    ~ReplyBody();
    ReplyBody(const ReplyBody&) = delete;
    ReplyBody& operator=(const ReplyBody&) = delete;

    // The reply's Content-Encoding header; call before the first Append. "gzip", "x-gzip" and "deflate"
    // are decoded, anything else is taken as it comes.
    void SetContentEncoding(const QByteArray& encoding);
    // Takes the next bytes; false once the body is too large or corrupt (later bytes are ignored).
    bool Append(const QByteArray& chunk);
    // No more bytes will come: a compressed body must have reached its end.
    State Finish();

    State state() const { return currentState; }
    // The decoded bytes so far, never more than the limit.
    const QByteArray& Bytes() const { return decoded; }
    qint64 EncodedSize() const { return encodedSize; }

private:
    bool Inflate(const QByteArray& chunk);

    struct Inflater;
    std::unique_ptr<Inflater> inflater;
    qint64 limit;
    qint64 encodedSize = 0;
    bool streamEnded = false;
    QByteArray decoded;
    State currentState = State::Reading;
};
