#include "app/ThemeManager.h"

#include "api/TextBytes.h"
#include "app/PlaceholderTint.h"
#include "app/Resources.h"
#include "app/WorkingFile.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>

ThemeManager::ThemeManager(QObject* parent)
    : QObject(parent), currentThemeFileName(QStringLiteral("CurrentTheme.txt")),
      themeListFileName(QStringLiteral("Themes.txt"))
{
    QFile listFile(themeListFileName);
    if (listFile.open(QIODevice::ReadOnly)) {
        // The stream decodes in the locale's encoding unless a byte-order mark names another.
        QTextStream stream(&listFile);
        while (!stream.atEnd())
            themes.append(stream.readLine());
        listFile.close();
    }

    QFile currentFile(currentThemeFileName);
    if (currentFile.open(QIODevice::ReadOnly)) {
        // Taken as written: a trailing line break is part of the name.
        currentTheme = QString::fromUtf8(TextBytes::UpToZero(currentFile.readAll()));
        currentFile.close();
    }
}

QStringList ThemeManager::GetThemes() const
{
    return themes;
}

int ThemeManager::GetCurrentThemeIndex() const
{
    const int index = themes.indexOf(currentTheme);
    return index < 0 ? 0 : index;
}

void ThemeManager::SetTheme(int index)
{
    if (index < 0 || index >= themes.size())
        return;
    const QString theme = themes.at(index);
    // Written whole or not at all: a failed write keeps the previous choice, on disk and here.
    if (WorkingFile::Replace(currentThemeFileName, theme.toUtf8()))
        currentTheme = theme;
}

void ThemeManager::ApplyTheme()
{
    QString styleSheetName;
    QByteArray storedName;
    // Opened for writing too, so a first start leaves an empty choice behind; where that is not
    // possible (a read-only folder) the default theme stands in.
    if (WorkingFile::ReadCreating(currentThemeFileName, &storedName)) {
        styleSheetName = QString::fromUtf8(TextBytes::UpToZero(storedName));
    } else {
        styleSheetName = QStringLiteral("DefaultTheme.qss");
    }
    if (styleSheetName.isEmpty())
        return;

    QByteArray styleSheet;
    QFile styleFile(styleSheetName);
    if (styleFile.open(QIODevice::ReadOnly)) {
        styleSheet = styleFile.readAll();
        styleFile.close();
    }
    PlaceholderTint::Install();
    // A sheet may draw images compiled into the program (url(:/img/...)): registered here, a sheet finds
    // them whichever window comes first.
    InitKelvraResources();
    qApp->setStyleSheet(QString::fromLatin1(TextBytes::UpToZero(styleSheet)));
}
