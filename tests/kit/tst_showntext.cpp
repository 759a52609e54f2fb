// What a field, a combo box or a cell shows of a long server text is capped; what the program keeps and
// sends back is the whole text.
#include "kit/CappedTextDelegate.h"
#include "kit/ShownText.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace {

const QString kEllipsis(QChar(0x2026));

QString Long(const QString& tail)
{
    return QString(ShownText::MaxCharacters + 10, QLatin1Char('n')) + tail;
}

QString ShownOfLong()
{
    return QString(ShownText::MaxCharacters, QLatin1Char('n')) + kEllipsis;
}

// The cell as it was before the width of a cell capped its text: at MaxCharacters and MaxLines only.
class FixedCapDelegate : public CappedTextDelegate
{
public:
    using CappedTextDelegate::CappedTextDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
    }
};

} // namespace

class TestShownText : public QObject
{
    Q_OBJECT

private slots:
    void cellsShowAFewLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("room"); // -1: the cap alone
        QTest::addColumn<QString>("shown");

        QTest::newRow("one line") << QStringLiteral("Harbour Works") << -1 << QStringLiteral("Harbour Works");
        QTest::newRow("as many lines as a row fits")
            << QStringLiteral("a\nb\nc\nd") << -1 << QStringLiteral("a\nb\nc\nd");
        QTest::newRow("one line more")
            << QStringLiteral("a\nb\nc\nd\ne") << -1 << QStringLiteral("a\nb\nc\nd") + kEllipsis;
        QTest::newRow("line separators count") << QStringLiteral("a\u2028b\u2029c\nd\ne") << -1
                                               << QStringLiteral("a\u2028b\u2029c\nd") + kEllipsis;
        QTest::newRow("thousands of lines") << QStringLiteral("line\n").repeated(100000) << -1
                                            << QStringLiteral("line\n").repeated(4).chopped(1) + kEllipsis;
        QTest::newRow("one long line") << Long(QStringLiteral("\nb")) << -1 << ShownOfLong();
        QTest::newRow("room for fewer")
            << QStringLiteral("abcdefghijklmnop") << 10 << QStringLiteral("abcdefghij") + kEllipsis;
        QTest::newRow("room for exactly all")
            << QStringLiteral("abcdefghij") << 10 << QStringLiteral("abcdefghij");
        QTest::newRow("line break within the room")
            << QStringLiteral("ab\ncdefghijk") << 6 << QStringLiteral("ab\ncde") + kEllipsis;
        QTest::newRow("no character cut in two")
            << QStringLiteral("ab\U0001F600c") << 3 << QStringLiteral("ab") + kEllipsis;
        QTest::newRow("room beyond the cap") << Long(QString()) << 1000000 << ShownOfLong();
        QTest::newRow("no room") << QStringLiteral("abc") << 0 << QStringLiteral("a") + kEllipsis;
    }

    void cellsShowAFewLines()
    {
        QFETCH(QString, text);
        QFETCH(int, room);
        QTEST(room < 0 ? ShownText::Cell(text) : ShownText::Cell(text, room), "shown");
    }

    // A cell of known width lays out no more characters than it has pixels on its lines, and that changes
    // nothing on screen: the same pixels and the same row height as the text capped at MaxCharacters.
    void narrowCellsLookTheSame_data()
    {
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<QString>("text");

        const QString words = QStringLiteral("lorem ipsum dolor sit amet ").repeated(400);
        QTest::newRow("wrapped words") << true << words;
        QTest::newRow("wrapped, one long word") << true << QString(20000, QLatin1Char('w'));
        QTest::newRow("one line, elided") << false << words;
        QTest::newRow("narrow characters") << true << QString(20000, QLatin1Char('i'));
    }

    void narrowCellsLookTheSame()
    {
        QFETCH(bool, wrap);
        QFETCH(QString, text);

        QStandardItemModel model(1, 2);
        model.setItem(0, 0, new QStandardItem(text));
        model.setItem(0, 1, new QStandardItem(text));
        QTableView view;
        view.setModel(&model);
        view.setWordWrap(wrap);
        view.horizontalHeader()->resizeSection(0, 40);
        view.horizontalHeader()->resizeSection(1, 260);
        view.resize(420, 200);

        view.setItemDelegate(new FixedCapDelegate(&view));
        view.resizeRowToContents(0);
        const int fixedHeight = view.rowHeight(0);
        const QImage fixed = view.grab().toImage();
        view.setItemDelegate(new CappedTextDelegate(&view));
        view.resizeRowToContents(0);
        QCOMPARE(view.rowHeight(0), fixedHeight);
        QCOMPARE(view.grab().toImage(), fixed);
    }

    // A field loaded with a long text shows it capped; the save sends the whole text unless the user
    // changed the field.
    void fieldsKeepTheWholeText()
    {
        QLineEdit edit;
        const QString name = Long(QStringLiteral("end"));
        ShownText::Show(&edit, name);
        QCOMPARE(edit.text(), ShownOfLong());
        QCOMPARE(ShownText::Kept(&edit), name);

        edit.end(false);
        QTest::keyClicks(&edit, QStringLiteral("x"));
        QCOMPARE(ShownText::Kept(&edit), ShownOfLong() + QStringLiteral("x"));
        edit.setText(QStringLiteral("Typed"));
        QCOMPARE(ShownText::Kept(&edit), QStringLiteral("Typed"));

        // A short text loaded later is kept as it stands, nothing of the long one.
        ShownText::Show(&edit, name);
        ShownText::Show(&edit, QStringLiteral("Short"));
        QCOMPARE(edit.text(), QStringLiteral("Short"));
        QCOMPARE(ShownText::Kept(&edit), QStringLiteral("Short"));
    }

    void comboBoxesKeepTheWholeText()
    {
        const QString longName = Long(QStringLiteral("Depot"));
        QStandardItemModel model;
        model.appendRow({new QStandardItem(QStringLiteral("7")), new QStandardItem(longName)});
        model.appendRow(
            {new QStandardItem(Long(QStringLiteral("id"))), new QStandardItem(QStringLiteral("Yard"))});
        ShownText::CapColumn(&model, 1);
        QCOMPARE(model.item(0, 1)->text(), ShownOfLong());
        QCOMPARE(ShownText::Full(model.index(0, 1)), longName);
        QCOMPARE(ShownText::Full(model.index(1, 1)), QStringLiteral("Yard"));
        // Only the shown column: IDs are never cut.
        QCOMPARE(model.item(1, 0)->text(), Long(QStringLiteral("id")));

        QComboBox chosen;
        chosen.setModel(&model);
        chosen.setModelColumn(1);
        chosen.setCurrentIndex(0);
        QCOMPARE(ShownText::Kept(&chosen), longName);
        chosen.setCurrentIndex(-1);
        QCOMPARE(ShownText::Kept(&chosen), QString());
        QComboBox added;
        ShownText::AddItem(&added, QStringLiteral("Namibia"));
        ShownText::AddItem(&added, Long(QStringLiteral("Added")));
        added.setCurrentIndex(1);
        QCOMPARE(added.currentText(), ShownOfLong());
        QCOMPARE(ShownText::Kept(&added), Long(QStringLiteral("Added")));
        added.setCurrentIndex(0);
        QCOMPARE(ShownText::Kept(&added), QStringLiteral("Namibia"));

        // An editable box: its field, or the item it shows.
        QComboBox typed;
        typed.setEditable(true);
        typed.setInsertPolicy(QComboBox::NoInsert);
        typed.setModel(&model);
        typed.setModelColumn(1);
        typed.setCurrentIndex(-1);
        ShownText::Show(&typed, Long(QStringLiteral("Stored")));
        QCOMPARE(typed.currentText(), ShownOfLong());
        QCOMPARE(ShownText::Kept(&typed), Long(QStringLiteral("Stored")));
        typed.setCurrentIndex(0);
        QCOMPARE(ShownText::Kept(&typed), longName);
        typed.setEditText(QStringLiteral("Typed"));
        QCOMPARE(ShownText::Kept(&typed), QStringLiteral("Typed"));
    }
};

QTEST_MAIN(TestShownText)
#include "tst_showntext.moc"
