#include "GuiFixture.h"

#include "api/ResultTable.h"

#include <QAbstractButton>
#include <QItemSelectionModel>
#include <QTableView>

bool GuiFixture::Start()
{
    RegisterResultTableMetaTypes();
    return server.start();
}

void GuiFixture::Reset()
{
    server.clear();
    server.useForEndpoints();
    answerer.clear();
}

void GuiFixture::Finish()
{
    server.releaseAll();
}

QString GuiFixture::DialogProblems() const
{
    if (answerer.unexpectedCount() == 0)
        return QString();
    QStringList problems = answerer.problems();
    for (const SeenDialog& seen : answerer.seen())
        problems << QStringLiteral("seen: %1 \"%2\": %3").arg(seen.className, seen.title, seen.text);
    return problems.join(QLatin1Char('\n'));
}

QString GuiFixture::DialogMismatch(int index, const QString& className, const QString& text, int icon,
                                   const QString& title)
{
    if (!answerer.waitForDialogs(index + 1))
        return QStringLiteral("dialog %1 never came").arg(index);
    const SeenDialog seen = answerer.seen().at(index);
    QStringList differences;
    if (seen.className != className)
        differences << QStringLiteral("class %1, expected %2").arg(seen.className, className);
    if (seen.title != title)
        differences << QStringLiteral("title \"%1\", expected \"%2\"").arg(seen.title, title);
    if (seen.text != text)
        differences << QStringLiteral("text \"%1\", expected \"%2\"").arg(seen.text, text);
    if (icon && seen.icon != icon)
        differences << QStringLiteral("icon %1, expected %2").arg(seen.icon).arg(icon);
    return differences.join(QStringLiteral("; "));
}

QTableView* GuiFixture::ListView(QWidget* screen)
{
    return screen->findChild<QTableView*>(QStringLiteral("tbDisplayFormAll"));
}

void GuiFixture::SelectIds(QWidget* screen, const QStringList& ids)
{
    QTableView* view = ListView(screen);
    QAbstractItemModel* model = view->model();
    for (const QString& id : ids) {
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == id)
                view->selectionModel()->select(model->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
}

namespace {

QStringList ShownColumn(QWidget* screen, int column)
{
    QStringList texts;
    const QAbstractItemModel* model = GuiFixture::ListView(screen)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

} // namespace

QStringList GuiFixture::ShownIds(QWidget* screen)
{
    return ShownColumn(screen, 0);
}

QStringList GuiFixture::ShownNames(QWidget* screen)
{
    return ShownColumn(screen, 1);
}

void GuiFixture::Press(QWidget* screen, const QString& buttonName)
{
    QAbstractButton* button = screen->findChild<QAbstractButton*>(buttonName);
    if (!button) {
        qWarning("no button %s", qPrintable(buttonName));
        return;
    }
    button->setEnabled(true);
    button->click();
}
