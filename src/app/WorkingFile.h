#pragma once

#include <QByteArray>
#include <QString>

// The small files the program keeps in its working directory ("user.txt", "CurrentTheme.txt").
namespace WorkingFile {

// Opens `name` for reading and writing, which creates it empty when it is missing, and reads it whole;
// false when it cannot be opened. A symbolic link is only read: nothing is created where it points.
bool ReadCreating(const QString& name, QByteArray* content);

// Replaces the whole content of `name` through a temporary file, so a failed write leaves the old
// content in place. A symbolic link is left alone and counts as a failed write: the program never
// writes where such a link points.
bool Replace(const QString& name, const QByteArray& content);

} // namespace WorkingFile
