#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The themes: style-sheet files listed in "Themes.txt", the chosen one named in "CurrentTheme.txt",
// all in the working directory. Missing or unreadable files are never reported: they mean no list,
// no choice or an empty style sheet.
class ThemeManager : public QObject
{
    Q_OBJECT

public:
    explicit ThemeManager(QObject* parent = nullptr);

    QStringList GetThemes() const;
    // The list position of the current theme (exact comparison); 0 when it is not listed.
    int GetCurrentThemeIndex() const;
    // Stores the listed theme at `index` as the choice; an index outside the list stores nothing.
    void SetTheme(int index);
    // Applies the stored choice to the whole application; reads the files again each time. Placeholder
    // text keeps a colour of its own under every style sheet (PlaceholderTint).
    void ApplyTheme();

private:
    QString currentThemeFileName;
    QString themeListFileName;
    QString currentTheme;
    QStringList themes;
};
