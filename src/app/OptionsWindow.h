/*
 * Declares the theme dialog. Its form and ThemeManager are created in the constructor, and the
 * form is freed in the destructor.
 */
#pragma once

#include <QDialog>

class ThemeManager;

namespace Ui {
class OptionsWindow;
}

// The options dialog: the choice of theme.
class OptionsWindow : public QDialog
{
    Q_OBJECT

public:
    explicit OptionsWindow(QWidget* parent = nullptr);
    ~OptionsWindow() override;

private slots:
    void on_btnOptionsSave_clicked();

private:
    Ui::OptionsWindow* ui;
    ThemeManager* themeManager;
};
