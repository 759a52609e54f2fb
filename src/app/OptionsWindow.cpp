/*
 * Lets the user pick a theme. The list and the current choice come from a ThemeManager, and Save
 * stores the choice and applies it at once if the user agrees.
 */
#include "app/OptionsWindow.h"

#include "app/ThemeManager.h"
#include "kit/MessageBoxes.h"
#include "ui_OptionsWindow.h"

OptionsWindow::OptionsWindow(QWidget* parent)
    : QDialog(parent), ui(new Ui::OptionsWindow), themeManager(new ThemeManager(this))
{
    ui->setupUi(this);
    ui->cbOptionsThemes->addItems(themeManager->GetThemes());
    // Setting -1 first means the next line is always a change, even when the current theme index
    // is 0, which is already selected after addItems.
    ui->cbOptionsThemes->setCurrentIndex(-1);
    ui->cbOptionsThemes->setCurrentIndex(themeManager->GetCurrentThemeIndex());
}

OptionsWindow::~OptionsWindow()
{
    delete ui;
}

void OptionsWindow::on_btnOptionsSave_clicked()
{
    const int index = ui->cbOptionsThemes->currentIndex();
    // Without a theme list there is nothing to choose, store or apply.
    if (index < 0)
        return;
    themeManager->SetTheme(index);
    if (MessageBoxes::Question(this, MessageBoxes::Title(), tr("Do you want to apply the changes now?")))
        themeManager->ApplyTheme();
}
