/*
 * Reads and replaces the program's small working files with QFile and QSaveFile, and never writes
 * through a symbolic link; failure shows only in the return value.
 */
#include "app/WorkingFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace WorkingFile {

bool ReadCreating(const QString& name, QByteArray* content)
{
    QFile file(name);
    // Checked before opening, since a read-write open would create the file a missing link target
    // names.
    const bool isLink = QFileInfo(name).isSymLink();
    if (!file.open(isLink ? QIODevice::ReadOnly : QIODevice::ReadWrite))
        return false;
    *content = file.readAll();
    return true;
}

bool Replace(const QString& name, const QByteArray& content)
{
    if (QFileInfo(name).isSymLink())
        return false;
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace WorkingFile
