#include "DialogAnswerer.h"
#include "TestSupport.h"
#include "app/OptionsWindow.h"
#include "app/PlaceholderTint.h"
#include "app/ThemeManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionSlider>
#include <QStyleOptionSpinBox>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>

namespace {

// A literal with its zero bytes.
template <size_t N> QByteArray Bytes(const char (&literal)[N])
{
    return QByteArray(literal, int(N - 1));
}

void WriteFile(const QString& name, const QByteArray& content)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray ReadFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QByteArray kDarkSheet = "QWidget { background-color: #1e2126; }\n";
const QByteArray kLightSheet = "QWidget { background-color: #f5f6f8; }\n";

// Two themes on the list, the first one chosen.
void WriteTwoThemes()
{
    WriteFile(QStringLiteral("Themes.txt"), "DefaultTheme.qss\nDarkTheme.qss\n");
    WriteFile(QStringLiteral("DefaultTheme.qss"), kLightSheet);
    WriteFile(QStringLiteral("DarkTheme.qss"), kDarkSheet);
    WriteFile(QStringLiteral("CurrentTheme.txt"), "DefaultTheme.qss");
}

// Messages of Qt while a style sheet is parsed.
QStringList gMessages;
void Collect(QtMsgType, const QMessageLogContext&, const QString& message)
{
    gMessages << message;
}

// The theme files that ship with the program, copied into the working directory.
void CopyShippedThemes()
{
    const QString listPath = QFINDTESTDATA("../../resources/themes/Themes.txt");
    QVERIFY(!listPath.isEmpty());
    const QString folder = QFileInfo(listPath).absolutePath();
    for (const QString& name : QStringList{"Themes.txt", "DefaultTheme.qss", "DarkTheme.qss"})
        QVERIFY(QFile::copy(folder + QLatin1Char('/') + name, name));
}

// Copies the shipped themes and applies the one at `index` of their list to the whole application.
void ApplyShippedTheme(int index)
{
    CopyShippedThemes();
    ThemeManager manager(nullptr);
    manager.SetTheme(index);
    manager.ApplyTheme();
}

// A row per shipped theme, by its index in the list.
void AddShippedThemeRows()
{
    QTest::addColumn<int>("theme");
    QTest::newRow("DefaultTheme.qss") << 0;
    QTest::newRow("DarkTheme.qss") << 1;
}

// Each fault on a line of its own, as a failure message is cut short; fails if there is any.
void VerifyNoFaults(const QStringList& faults)
{
    for (const QString& fault : faults)
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
}

// How far apart two colours look: the sum of the channel differences (0 to 765).
int Distance(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

// The colour that covers most of an image: a field's background.
QRgb Ground(const QImage& image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb most = 0;
    int highest = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > highest) {
            highest = it.value();
            most = it.key();
        }
    }
    return most;
}

// The colour that stands out most from the ground: text, an arrow, an indicator's outline.
QRgb Ink(const QImage& image)
{
    const QRgb ground = Ground(image);
    QRgb ink = ground;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Distance(image.pixel(x, y), ground) > Distance(ink, ground))
                ink = image.pixel(x, y);
    return ink;
}

QImage Picture(QWidget* widget, const QRect& part = QRect(QPoint(0, 0), QSize(-1, -1)))
{
    return widget->grab(part).toImage().convertToFormat(QImage::Format_RGB32);
}

// Apart enough to tell at a glance: well above anti-aliasing noise.
constexpr int kDistinct = 90;
// Apart enough to see over the whole ground of a field, though not at a glance.
constexpr int kNoticeable = 30;
// A line of text spans more rows than any frame line.
constexpr int kTextRows = 5;
// Height of a group box's contents.
constexpr int kGroupRoom = 60;

// How the forms align their group box titles: to the left, centred, and with a vertical part that a title
// on the box's top edge has no room for.
const struct
{
    Qt::Alignment alignment;
    const char* name;
} kTitleAlignments[] = {{Qt::AlignLeft, "left"},
                        {Qt::AlignHCenter, "centred"},
                        {Qt::AlignCenter, "centred both ways"},
                        {Qt::AlignRight | Qt::AlignBottom, "right and bottom"}};
constexpr int kTitleRows = int(sizeof(kTitleAlignments) / sizeof(kTitleAlignments[0]));

// Pairs of the same field in the two states the user must tell apart.
struct StateWidgets
{
    QWidget window;
    QLineEdit* edit[2];
    QComboBox* combo[2];
    QSpinBox* spin[2];
    QLineEdit* placeholder;
    QLineEdit* typed;
    QAbstractButton* check[2];
    QAbstractButton* radio[2];
    // Each kind of field that can be read-only, in pairs like those above: [1] is read-only.
    QWidget* entry[2][4];
    QGroupBox* group[kTitleRows];
    QSpacerItem* groupInside[kTitleRows];

    StateWidgets()
    {
        auto* columns = new QHBoxLayout(&window);
        auto* layout = new QVBoxLayout;
        auto* readOnlyColumn = new QVBoxLayout;
        auto* boxColumn = new QVBoxLayout;
        columns->addLayout(layout);
        columns->addLayout(readOnlyColumn);
        columns->addLayout(boxColumn);
        const QString text = QStringLiteral("0123456789 HHH");
        for (int i = 0; i < 2; ++i) {
            edit[i] = new QLineEdit(text);
            combo[i] = new QComboBox;
            combo[i]->addItem(text);
            spin[i] = new QSpinBox;
            spin[i]->setRange(0, 100);
            spin[i]->setValue(50);
            check[i] = new QCheckBox;
            radio[i] = new QRadioButton;
            radio[i]->setAutoExclusive(false);
            check[i]->setChecked(i == 0);
            radio[i]->setChecked(i == 0);
            for (QWidget* widget : {static_cast<QWidget*>(edit[i]), static_cast<QWidget*>(combo[i]),
                                    static_cast<QWidget*>(spin[i]), static_cast<QWidget*>(check[i]),
                                    static_cast<QWidget*>(radio[i])})
                layout->addWidget(widget);
        }
        edit[1]->setEnabled(false);
        combo[1]->setEnabled(false);
        spin[1]->setEnabled(false);
        placeholder = new QLineEdit;
        placeholder->setPlaceholderText(text);
        typed = new QLineEdit(text);
        layout->addWidget(placeholder);
        layout->addWidget(typed);

        for (int i = 0; i < 2; ++i) {
            auto* line = new QLineEdit(text);
            line->setReadOnly(i == 1);
            auto* number = new QSpinBox;
            number->setRange(0, 100);
            number->setValue(50);
            number->setReadOnly(i == 1);
            auto* plain = new QPlainTextEdit(text);
            plain->setReadOnly(i == 1);
            auto* rich = new QTextEdit;
            rich->setPlainText(text);
            rich->setReadOnly(i == 1);
            plain->setFixedHeight(50);
            rich->setFixedHeight(50);
            entry[i][0] = line;
            entry[i][1] = number;
            entry[i][2] = plain;
            entry[i][3] = rich;
            for (QWidget* field : entry[i])
                readOnlyColumn->addWidget(field);
        }

        for (int i = 0; i < kTitleRows; ++i) {
            group[i] = new QGroupBox(QStringLiteral("Create Group"));
            group[i]->setAlignment(kTitleAlignments[i].alignment);
            // Nothing drawn inside, nothing to hide a misplaced title: whatever shows there the box drew.
            groupInside[i] = new QSpacerItem(0, kGroupRoom, QSizePolicy::Minimum, QSizePolicy::Expanding);
            (new QVBoxLayout(group[i]))->addItem(groupInside[i]);
            boxColumn->addWidget(group[i]);
        }

        window.resize(900, 500);
        window.show();
    }

    // Each fault the user would see, by name.
    QStringList Faults()
    {
        // A new theme lays the boxes out again on the next turn of the event loop: before they are looked at.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QStringList faults;
        const auto apart = [&](const QString& what, QRgb a, QRgb b) {
            if (Distance(a, b) < kDistinct)
                faults << QStringLiteral("%1: #%2 and #%3 look alike")
                              .arg(what, QString::number(a & 0xffffff, 16),
                                   QString::number(b & 0xffffff, 16));
        };
        QWidget* const enabledFields[] = {edit[0], combo[0], spin[0]};
        QWidget* const disabledFields[] = {edit[1], combo[1], spin[1]};
        for (int i = 0; i < 3; ++i) {
            const QImage on = Picture(enabledFields[i]);
            const QImage off = Picture(disabledFields[i]);
            const QString name = QString::fromLatin1(enabledFields[i]->metaObject()->className());
            // Backgrounds need not be far apart, only different; the text must fade.
            if (Ground(on) == Ground(off))
                faults << name + QStringLiteral(": same background enabled and disabled");
            apart(name + QStringLiteral(" text, enabled and disabled"), Ink(on), Ink(off));
        }

        for (int i = 0; i < 4; ++i) {
            const QImage editable = Picture(entry[0][i]);
            const QImage readOnly = Picture(entry[1][i]);
            const QString name = QString::fromLatin1(entry[0][i]->metaObject()->className());
            if (Distance(Ground(editable), Ground(readOnly)) < kNoticeable)
                faults << name + QStringLiteral(": same background editable and read-only");
            apart(name + QStringLiteral(" read-only text and background"), Ink(readOnly), Ground(readOnly));
        }

        for (int i = 0; i < kTitleRows; ++i) {
            // Rows between the frame's sides that hold anything apart from the ground: the title's glyphs
            // and the frame's top line above the contents, nothing over them.
            const QImage image = Picture(group[i]);
            const QRgb ground = Ground(image);
            const QRect contents = groupInside[i]->geometry();
            int above = 0;
            int over = 0;
            for (int y = 0; y <= contents.bottom(); ++y) {
                bool drawn = false;
                for (int x = 6; x < image.width() - 6 && !drawn; ++x)
                    drawn = Distance(image.pixel(x, y), ground) >= kDistinct;
                if (drawn)
                    ++(y < contents.top() ? above : over);
            }
            const QString name = QStringLiteral("group box title (%1)").arg(kTitleAlignments[i].name);
            if (contents.height() < kGroupRoom)
                faults << name + QStringLiteral(": its contents have no height to look at");
            if (over > 0)
                faults << name + QStringLiteral(": drawn over the box's contents");
            if (above < kTextRows)
                faults << name + QStringLiteral(": not on the box's top edge");
        }

        const QImage hint = Picture(placeholder);
        const QImage text = Picture(typed);
        apart(QStringLiteral("placeholder and typed text"), Ink(hint), Ink(text));
        apart(QStringLiteral("placeholder and background"), Ink(hint), Ground(hint));

        for (QSpinBox* box : spin) {
            // The up arrow sits in the top right corner, inside the frame.
            const QImage up = Picture(box, QRect(box->width() - 18, 2, 16, box->height() / 2 - 3));
            apart(QStringLiteral("spin box up arrow (%1)").arg(box->isEnabled() ? "enabled" : "disabled"),
                  Ink(up), Ground(up));
        }

        for (QAbstractButton** pair : {check, radio}) {
            const QImage checked = Picture(pair[0]);
            const QImage unchecked = Picture(pair[1]);
            const QString name = QString::fromLatin1(pair[0]->metaObject()->className());
            apart(name + QStringLiteral(" unchecked outline"), Ink(unchecked), Ground(unchecked));
            // The inside of the indicator tells the states apart, not only its outline.
            int changed = 0;
            for (int y = 0; y < qMin(checked.height(), unchecked.height()); ++y)
                for (int x = 0; x < qMin(checked.width(), unchecked.width()); ++x)
                    changed += Distance(checked.pixel(x, y), unchecked.pixel(x, y)) >= kDistinct;
            if (changed < 12)
                faults << name + QStringLiteral(": checked and unchecked look alike");
        }
        return faults;
    }
};

// A list table and a page of fields, each with more to show than fits both ways, as on the list screens
// and in the report editor.
struct ScrollWidgets
{
    QWidget window;
    QTableView* table;
    QScrollArea* page;

    ScrollWidgets()
    {
        auto* layout = new QHBoxLayout(&window);
        table = new QTableView;
        table->setModel(new QStandardItemModel(100, 30, table));
        page = new QScrollArea;
        page->setFrameShape(QFrame::NoFrame);
        page->setWidgetResizable(true);
        auto* contents = new QWidget;
        auto* fields = new QVBoxLayout(contents);
        for (int i = 0; i < 30; ++i)
            fields->addWidget(new QLabel(QStringLiteral("Field %1").arg(i)));
        contents->setMinimumSize(1200, 1200);
        page->setWidget(contents);
        layout->addWidget(table);
        layout->addWidget(page);
        window.resize(700, 320);
        window.show();
    }
};

// Where the style puts a part of a scroll bar as it stands.
QRect ScrollBarPart(QScrollBar* bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// The colour in the middle of the handle, not its edge.
QRgb HandleMiddle(QScrollBar* bar)
{
    const QPoint middle = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
    return Ground(Picture(bar, QRect(middle - QPoint(2, 2), QSize(5, 5))));
}

// Each fault the user would see on a scroll bar that sits at its start on a ground of the colour given:
// no track, a hollow handle or one that looks like the track, a handle that does not answer the mouse,
// an arrow that cannot be seen.
QStringList ScrollBarFaults(QScrollBar* bar, QRgb ground)
{
    QStringList faults;
    const auto apart = [&](const QString& what, QRgb a, QRgb b, int distance) {
        if (Distance(a, b) < distance)
            faults << QStringLiteral("%1: #%2 and #%3 look alike")
                          .arg(what, QString::number(a & 0xffffff, 16), QString::number(b & 0xffffff, 16));
    };
    // Away from the bar: a window shown where the mouse was left may start with its handle hovered.
    QTest::mouseMove(bar->window(), QPoint(1, 1));
    bar->setValue(bar->minimum());
    const QRect handle = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider);
    const QRect track = ScrollBarPart(bar, QStyle::SC_ScrollBarAddPage);
    if (handle.isEmpty() || track.isEmpty() || !bar->rect().contains(handle) || !bar->rect().contains(track))
        return {QStringLiteral("handle and track not both within the bar")};

    // The track is a ground of its own, like a field's, and the handle stands out from both grounds.
    const QRgb trackColour = Ground(Picture(bar, track));
    apart(QStringLiteral("track and the ground beside it"), trackColour, ground, kNoticeable);
    const QRgb still = HandleMiddle(bar);
    apart(QStringLiteral("middle of the handle and the ground beside it"), still, ground, kDistinct);
    apart(QStringLiteral("middle of the handle and the track"), still, trackColour, kDistinct);

    for (const QStyle::SubControl button : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
        const QImage image = Picture(bar, ScrollBarPart(bar, button));
        apart(QStringLiteral("arrow %1 and its button")
                  .arg(button == QStyle::SC_ScrollBarSubLine ? "at the start" : "at the end"),
              Ink(image), Ground(image), kDistinct);
    }

    // Under the mouse, and held down by it.
    QTest::mouseMove(bar, handle.center());
    const QRgb hovered = HandleMiddle(bar);
    apart(QStringLiteral("handle under the mouse and before"), hovered, still, kNoticeable);
    apart(QStringLiteral("handle under the mouse and the track"), hovered, trackColour, kDistinct);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, handle.center());
    const QRgb pressed = HandleMiddle(bar);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, handle.center());
    apart(QStringLiteral("handle pressed and under the mouse"), pressed, hovered, kNoticeable);
    apart(QStringLiteral("handle pressed and the track"), pressed, trackColour, kDistinct);
    return faults;
}

// A list field beside a spin box, whose buttons its drop-down button matches, and the same list disabled;
// a date field with a calendar, enabled and disabled.
struct ComboWidgets
{
    QWidget window;
    QSpinBox* spin;
    QComboBox* combo;
    QComboBox* disabled;
    QDateTimeEdit* date;
    QDateTimeEdit* disabledDate;

    ComboWidgets()
    {
        auto* layout = new QVBoxLayout(&window);
        spin = new QSpinBox;
        spin->setRange(0, 100);
        layout->addWidget(spin);
        for (QComboBox** box : {&combo, &disabled}) {
            *box = new QComboBox;
            (*box)->addItems({QStringLiteral("Meter"), QStringLiteral("Inverter")});
            layout->addWidget(*box);
        }
        disabled->setEnabled(false);
        for (QDateTimeEdit** field : {&date, &disabledDate}) {
            *field = new QDateTimeEdit(QDateTime(QDate(2026, 3, 4), QTime(10, 30)));
            (*field)->setCalendarPopup(true);
            layout->addWidget(*field);
        }
        disabledDate->setEnabled(false);
        window.resize(300, 220);
        window.show();
    }
};

// Where the style puts the drop-down button of a combo box, or of a date field with a calendar, which is
// drawn as an editable combo box.
QRect ComboButton(QWidget* field)
{
    QStyleOptionComboBox option;
    option.initFrom(field);
    option.subControls = QStyle::SC_All;
    const auto* combo = qobject_cast<QComboBox*>(field);
    option.editable = combo ? combo->isEditable() : true;
    option.frame = combo ? combo->hasFrame() : true;
    return field->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, field);
}

// Where the style puts a spin box's up button.
QRect SpinUpButton(QSpinBox* spin)
{
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.subControls = QStyle::SC_All;
    option.buttonSymbols = spin->buttonSymbols();
    option.frame = spin->hasFrame();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin);
}

// Close enough to pass for the same colour.
constexpr int kSame = 10;

// A drop-down button as the user sees it in one state: its colour and its arrow's.
struct ButtonLook
{
    QRgb ground;
    QRgb arrow;
};

// Looks at a combo box's drop-down button as it stands and adds each fault the user would see in that state:
// an edge of another colour than the button (a raised bevel), an arrow that cannot be seen, a patch of
// another colour beside the arrow.
ButtonLook LookAtComboButton(QWidget* field, const QString& state, QStringList* faults)
{
    const QImage image = Picture(field, ComboButton(field));
    // Away from its edges and from the line on its left that divides it from the field.
    const QImage inside = image.copy(image.rect().adjusted(2, 2, -2, -2));
    const ButtonLook look{Ground(inside), Ink(inside)};
    const QString name = QStringLiteral("drop-down button (%1)").arg(state);

    // The top, bottom and right edges, short of the rounded corners.
    const struct
    {
        const char* edge;
        QPoint from;
        QPoint step;
        int length;
    } edges[] = {{"top edge", QPoint(3, 0), QPoint(1, 0), image.width() - 6},
                 {"bottom edge", QPoint(3, image.height() - 1), QPoint(1, 0), image.width() - 6},
                 {"right edge", QPoint(image.width() - 1, 3), QPoint(0, 1), image.height() - 6}};
    for (const auto& edge : edges) {
        int raised = 0;
        for (int i = 0; i < edge.length; ++i)
            raised += Distance(image.pixel(edge.from + i * edge.step), look.ground) >= kNoticeable;
        if (raised > 0)
            *faults << name + QStringLiteral(": %1 pixels of the %2 stand apart from the button #%3")
                                  .arg(QString::number(raised), QLatin1String(edge.edge),
                                       QString::number(look.ground & 0xffffff, 16));
    }

    if (Distance(look.arrow, look.ground) < kDistinct) {
        *faults << name + QStringLiteral(": arrow #%1 and button #%2 look alike")
                              .arg(QString::number(look.arrow & 0xffffff, 16),
                                   QString::number(look.ground & 0xffffff, 16));
        return look;
    }
    // The arrow points down: the lower corners of its extent, beside its tip, show the button.
    QRect arrow;
    for (int y = 0; y < inside.height(); ++y)
        for (int x = 0; x < inside.width(); ++x)
            if (Distance(inside.pixel(x, y), look.ground) >= kDistinct)
                arrow |= QRect(x, y, 1, 1);
    for (const QPoint& corner : {arrow.bottomLeft(), arrow.bottomRight()}) {
        if (Distance(inside.pixel(corner), look.ground) >= kSame) {
            *faults << name + QStringLiteral(": #%1 beside the arrow on the button #%2")
                                  .arg(QString::number(inside.pixel(corner) & 0xffffff, 16),
                                       QString::number(look.ground & 0xffffff, 16));
            break;
        }
    }
    return look;
}

// Check boxes with no text, box[disabled][unticked]: ticked and unticked, enabled and disabled.
struct CheckWidgets
{
    QWidget window;
    QCheckBox* box[2][2];

    CheckWidgets()
    {
        auto* layout = new QHBoxLayout(&window);
        for (int disabled = 0; disabled < 2; ++disabled) {
            for (int unticked = 0; unticked < 2; ++unticked) {
                box[disabled][unticked] = new QCheckBox;
                box[disabled][unticked]->setChecked(unticked == 0);
                box[disabled][unticked]->setEnabled(disabled == 0);
                layout->addWidget(box[disabled][unticked]);
            }
        }
        window.resize(200, 60);
        window.show();
    }
};

// A tick covers more pixels than this; noise and anti-aliasing fewer.
constexpr int kTickPixels = 12;

// Inside a check box's indicator, within its outline: the fill, how many pixels stand out from it, and how
// far the one that stands out most does: the tick's own colour, past its anti-aliased edge.
struct IndicatorLook
{
    QRgb fill;
    int marks;
    int tickContrast;
};

IndicatorLook LookAtIndicator(QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    option.state |= box->isChecked() ? QStyle::State_On : QStyle::State_Off;
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    const QImage inside = Picture(box, indicator.adjusted(2, 2, -2, -2));
    IndicatorLook look{Ground(inside), 0, 0};
    for (int y = 0; y < inside.height(); ++y) {
        for (int x = 0; x < inside.width(); ++x) {
            const int distance = Distance(inside.pixel(x, y), look.fill);
            look.marks += distance >= kDistinct;
            look.tickContrast = std::max(look.tickContrast, distance);
        }
    }
    return look;
}

} // namespace

class TestThemes : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        EnterTemporaryWorkDir();
        qApp->setStyleSheet(QString());
    }

    void cleanup() { qApp->setStyleSheet(QString()); }

    void firstStartCreatesEmptyChoice()
    {
        WriteFile(QStringLiteral("Themes.txt"), "DefaultTheme.qss\nDarkTheme.qss\n");
        WriteFile(QStringLiteral("DefaultTheme.qss"), kLightSheet);

        ThemeManager(nullptr).ApplyTheme();
        QVERIFY(QFile::exists(QStringLiteral("CurrentTheme.txt")));
        QCOMPARE(ReadFile(QStringLiteral("CurrentTheme.txt")), QByteArray());
        // The default theme stands in only where no choice can be stored.
        QCOMPARE(qApp->styleSheet(), QString());

        OptionsWindow options(nullptr);
        auto* combo = options.findChild<QComboBox*>(QStringLiteral("cbOptionsThemes"));
        QVERIFY(combo);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(combo->currentText(), QStringLiteral("DefaultTheme.qss"));
    }

    void themeList_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("themes");

        QTest::newRow("final line break adds nothing")
            << QByteArray("A.qss\nB.qss\n") << QStringList{"A.qss", "B.qss"};
        QTest::newRow("no final line break") << QByteArray("A.qss\nB.qss") << QStringList{"A.qss", "B.qss"};
        QTest::newRow("empty line is an entry")
            << QByteArray("A.qss\n\nB.qss\n") << QStringList{"A.qss", "", "B.qss"};
        QTest::newRow("CR LF line ends") << QByteArray("A.qss\r\nB.qss\r\n") << QStringList{"A.qss", "B.qss"};
        QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xef\xbb\xbfT\xc3\xa9ma.qss\n")
                                               << QStringList{QString::fromUtf8("T\xc3\xa9ma.qss")};
        QTest::newRow("empty file") << QByteArray() << QStringList();
    }

    void themeList()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, themes);
        WriteFile(QStringLiteral("Themes.txt"), content);
        QCOMPARE(ThemeManager(nullptr).GetThemes(), themes);
    }

    void currentThemeIndex_data()
    {
        QTest::addColumn<QByteArray>("current");
        QTest::addColumn<int>("index");

        QTest::newRow("second entry") << QByteArray("DarkTheme.qss") << 1;
        QTest::newRow("first entry") << QByteArray("DefaultTheme.qss") << 0;
        QTest::newRow("trailing line break matches nothing") << QByteArray("DarkTheme.qss\n") << 0;
        QTest::newRow("comparison is case-sensitive") << QByteArray("darktheme.qss") << 0;
        QTest::newRow("read up to a zero byte") << Bytes("DarkTheme.qss\0junk") << 1;
        QTest::newRow("empty choice") << QByteArray() << 0;
    }

    void currentThemeIndex()
    {
        QFETCH(QByteArray, current);
        QFETCH(int, index);
        WriteTwoThemes();
        WriteFile(QStringLiteral("CurrentTheme.txt"), current);
        QCOMPARE(ThemeManager(nullptr).GetCurrentThemeIndex(), index);
    }

    void noThemeListGivesIndexZero()
    {
        ThemeManager manager(nullptr);
        QVERIFY(manager.GetThemes().isEmpty());
        QCOMPARE(manager.GetCurrentThemeIndex(), 0);
    }

    void applyTheme_data()
    {
        QTest::addColumn<QByteArray>("current");
        QTest::addColumn<QString>("styleSheet");

        QTest::newRow("chosen sheet") << QByteArray("DarkTheme.qss") << QString::fromLatin1(kDarkSheet);
        // Names no readable file: the empty sheet returns every window to the default look.
        QTest::newRow("name with line break") << QByteArray("DarkTheme.qss\n") << QString();
        QTest::newRow("missing sheet") << QByteArray("Missing.qss") << QString();
    }

    void applyTheme()
    {
        QFETCH(QByteArray, current);
        QFETCH(QString, styleSheet);
        WriteTwoThemes();
        WriteFile(QStringLiteral("CurrentTheme.txt"), current);
        qApp->setStyleSheet(QStringLiteral("QWidget { color: red; }"));

        ThemeManager(nullptr).ApplyTheme();
        QCOMPARE(qApp->styleSheet(), styleSheet);
    }

    void emptyChoiceLeavesStyleSheet()
    {
        WriteTwoThemes();
        WriteFile(QStringLiteral("CurrentTheme.txt"), QByteArray());
        qApp->setStyleSheet(QStringLiteral("QWidget { color: red; }"));
        ThemeManager(nullptr).ApplyTheme();
        QCOMPARE(qApp->styleSheet(), QStringLiteral("QWidget { color: red; }"));
    }

    void styleSheetIsLatin1UpToZero()
    {
        WriteFile(QStringLiteral("Latin.qss"), Bytes("/* caf\xe9 */ QLabel { color: #123456; }\0junk"));
        WriteFile(QStringLiteral("CurrentTheme.txt"), "Latin.qss");
        ThemeManager(nullptr).ApplyTheme();
        QCOMPARE(qApp->styleSheet(), QString::fromUtf8("/* caf\xc3\xa9 */ QLabel { color: #123456; }"));
    }

    void defaultThemeWhenChoiceCannotBeOpened()
    {
        // A folder of that name cannot be opened as a file, whoever runs the test.
        QVERIFY(QDir().mkdir(QStringLiteral("CurrentTheme.txt")));
        WriteFile(QStringLiteral("DefaultTheme.qss"), kLightSheet);
        ThemeManager(nullptr).ApplyTheme();
        QCOMPARE(qApp->styleSheet(), QString::fromLatin1(kLightSheet));
    }

    void setThemeStoresName()
    {
        WriteTwoThemes();
        ThemeManager manager(nullptr);
        manager.SetTheme(1);
        QCOMPARE(ReadFile(QStringLiteral("CurrentTheme.txt")), QByteArray("DarkTheme.qss"));
        QCOMPARE(manager.GetCurrentThemeIndex(), 1);

        // Outside the list: nothing is stored.
        manager.SetTheme(-1);
        manager.SetTheme(2);
        QCOMPARE(ReadFile(QStringLiteral("CurrentTheme.txt")), QByteArray("DarkTheme.qss"));
        QCOMPARE(manager.GetCurrentThemeIndex(), 1);
    }

    // The program never writes, or creates, where a link named "CurrentTheme.txt" points; a choice that
    // cannot be stored leaves the one before in place, on disk and in memory.
    void currentThemeAsSymbolicLink_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("link to a file") << true;
        QTest::newRow("dangling link") << false;
    }

    void currentThemeAsSymbolicLink()
    {
        QFETCH(bool, targetExists);
        WriteTwoThemes();
        QVERIFY(QFile::remove(QStringLiteral("CurrentTheme.txt")));
        if (targetExists)
            WriteFile(QStringLiteral("precious.txt"), "DefaultTheme.qss");
        QVERIFY(QFile::link(QStringLiteral("precious.txt"), QStringLiteral("CurrentTheme.txt")));

        ThemeManager manager(nullptr);
        manager.ApplyTheme();
        QCOMPARE(QFile::exists(QStringLiteral("precious.txt")), targetExists);
        // Read through the link, or, where the link leads nowhere, the default theme stands in.
        QCOMPARE(qApp->styleSheet(), QString::fromLatin1(kLightSheet));

        manager.SetTheme(1);
        QVERIFY(QFileInfo(QStringLiteral("CurrentTheme.txt")).isSymLink());
        QCOMPARE(QFile::exists(QStringLiteral("precious.txt")), targetExists);
        if (targetExists)
            QCOMPARE(ReadFile(QStringLiteral("precious.txt")), QByteArray("DefaultTheme.qss"));
        QCOMPARE(manager.GetCurrentThemeIndex(), 0);
    }

    void optionsSave_data()
    {
        QTest::addColumn<QByteArray>("themeList");
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("applyNow");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("styleSheet");

        const QString before = QStringLiteral("QWidget { color: red; }");
        QTest::newRow("No stores for the next start") << QByteArray("DefaultTheme.qss\nDarkTheme.qss\n") << 1
                                                      << false << QByteArray("DarkTheme.qss") << before;
        QTest::newRow("Yes applies at once")
            << QByteArray("DefaultTheme.qss\nDarkTheme.qss\n") << 1 << true << QByteArray("DarkTheme.qss")
            << QString::fromLatin1(kDarkSheet);
        QTest::newRow("Yes with a missing sheet clears the look")
            << QByteArray("DefaultTheme.qss\nMissing.qss\n") << 1 << true << QByteArray("Missing.qss")
            << QString();
    }

    void optionsSave()
    {
        QFETCH(QByteArray, themeList);
        QFETCH(int, choice);
        QFETCH(bool, applyNow);
        QFETCH(QByteArray, stored);
        QFETCH(QString, styleSheet);

        WriteTwoThemes();
        WriteFile(QStringLiteral("Themes.txt"), themeList);
        qApp->setStyleSheet(QStringLiteral("QWidget { color: red; }"));

        OptionsWindow options(nullptr);
        auto* combo = options.findChild<QComboBox*>(QStringLiteral("cbOptionsThemes"));
        auto* save = options.findChild<QPushButton*>(QStringLiteral("btnOptionsSave"));
        QVERIFY(combo && save);
        combo->setCurrentIndex(choice);

        DialogAnswerer answerer;
        answerer.enqueue(DialogAnswer::press(applyNow ? QMessageBox::Yes : QMessageBox::No));
        save->click();
        QVERIFY(answerer.waitForDialogs(1));
        const SeenDialog question = answerer.seen().first();
        QCOMPARE(question.title, QStringLiteral("Kelvra Qarn"));
        QCOMPARE(question.text, QStringLiteral("Do you want to apply the changes now?"));
        QCOMPARE(question.buttons.size(), 2);
        QVERIFY(question.buttons.contains(QStringLiteral("Yes")) &&
                question.buttons.contains(QStringLiteral("No")));
        QCOMPARE(answerer.unexpectedCount(), 0);

        QCOMPARE(ReadFile(QStringLiteral("CurrentTheme.txt")), stored);
        QCOMPARE(qApp->styleSheet(), styleSheet);
    }

    void optionsSaveWithoutThemesDoesNothing()
    {
        // No "Themes.txt": the combo box has no current item.
        WriteFile(QStringLiteral("CurrentTheme.txt"), "DarkTheme.qss");
        OptionsWindow options(nullptr);
        auto* combo = options.findChild<QComboBox*>(QStringLiteral("cbOptionsThemes"));
        auto* save = options.findChild<QPushButton*>(QStringLiteral("btnOptionsSave"));
        QVERIFY(combo && save);
        QCOMPARE(combo->count(), 0);
        QCOMPARE(combo->currentIndex(), -1);

        DialogAnswerer answerer;
        save->click();
        QTest::qWait(200);
        QCOMPARE(answerer.seen().size(), 0);
        QCOMPARE(ReadFile(QStringLiteral("CurrentTheme.txt")), QByteArray("DarkTheme.qss"));
    }

    void optionsForm()
    {
        WriteTwoThemes();
        OptionsWindow options(nullptr);
        QCOMPARE(options.objectName(), QStringLiteral("OptionsWindow"));
        QCOMPARE(options.windowTitle(), QStringLiteral("Dialog"));
        QCOMPARE(options.findChild<QPushButton*>(QStringLiteral("btnOptionsSave"))->text(),
                 QStringLiteral("Save"));
        QVERIFY(options.findChild<QLabel*>(QStringLiteral("label")));
        QCOMPARE(options.findChild<QLabel*>(QStringLiteral("label"))->text(),
                 QStringLiteral("Choose Theme:"));
    }

    // The theme files that ship with the program: both listed sheets exist and parse.
    void shippedThemes()
    {
        CopyShippedThemes();

        const QStringList themes = ThemeManager(nullptr).GetThemes();
        QCOMPARE(themes, (QStringList{"DefaultTheme.qss", "DarkTheme.qss"}));
        for (int index = 0; index < themes.size(); ++index) {
            ThemeManager manager(nullptr);
            manager.SetTheme(index);
            gMessages.clear();
            const QtMessageHandler previous = qInstallMessageHandler(Collect);
            manager.ApplyTheme();
            QWidget window;
            QComboBox combo(&window);
            QPushButton button(&window);
            window.ensurePolished();
            combo.ensurePolished();
            button.ensurePolished();
            qInstallMessageHandler(previous);
            QVERIFY(!qApp->styleSheet().isEmpty());
            QVERIFY2(gMessages.filter(QStringLiteral("parse")).isEmpty(), qPrintable(gMessages.join('\n')));
        }
    }

    // Under each shipped theme the user tells a disabled field from an enabled one, a read-only field from
    // an editable one, a hint from typed text, a checked box from an unchecked one, sees the spin box
    // arrows and finds each group box title on its box's top edge, however the form aligns it: in widgets
    // made after the theme was applied and in widgets that were on screen when it changed.
    void shippedThemesShowStates()
    {
        CopyShippedThemes();
        StateWidgets before;
        QStringList faults;
        for (int index = 0; index < 2; ++index) {
            ThemeManager manager(nullptr);
            manager.SetTheme(index);
            manager.ApplyTheme();
            const QString theme = manager.GetThemes().at(index);
            StateWidgets after;
            for (const QString& fault : before.Faults())
                faults << theme + QStringLiteral(", shown before: ") + fault;
            for (const QString& fault : after.Faults())
                faults << theme + QStringLiteral(": ") + fault;
        }
        VerifyNoFaults(faults);
    }

    void shippedThemesShowScrollBars_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<Qt::Orientation>("orientation");

        QTest::newRow("DefaultTheme.qss, vertical") << 0 << Qt::Vertical;
        QTest::newRow("DefaultTheme.qss, horizontal") << 0 << Qt::Horizontal;
        QTest::newRow("DarkTheme.qss, vertical") << 1 << Qt::Vertical;
        QTest::newRow("DarkTheme.qss, horizontal") << 1 << Qt::Horizontal;
    }

    // Under each shipped theme the user sees where a list table or a page of fields is, and that it
    // scrolls: a track, a filled handle apart from it that answers the mouse, arrows at both ends.
    void shippedThemesShowScrollBars()
    {
        QFETCH(int, theme);
        QFETCH(Qt::Orientation, orientation);
        ApplyShippedTheme(theme);

        ScrollWidgets widgets;
        QVERIFY(QTest::qWaitForWindowExposed(&widgets.window));
        QStringList faults;
        for (QAbstractScrollArea* area : {static_cast<QAbstractScrollArea*>(widgets.table),
                                          static_cast<QAbstractScrollArea*>(widgets.page)}) {
            QScrollBar* bar =
                orientation == Qt::Vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
            const QString name = area == widgets.table ? QStringLiteral("table") : QStringLiteral("page");
            if (!bar->isVisible()) {
                faults << name + QStringLiteral(": no scroll bar shown");
                continue;
            }
            // What shows beside the bar: the table's cells, the page's own ground.
            const QRgb ground = Ground(Picture(area->viewport()));
            for (const QString& fault : ScrollBarFaults(bar, ground))
                faults << name + QStringLiteral(": ") + fault;
            // Where the two bars meet the track goes on, not a patch of another ground.
            // The bars sit in containers of their own: their places in the area, not in those.
            const QRect corner(area->verticalScrollBar()->mapTo(area, QPoint(0, 0)).x(),
                               area->horizontalScrollBar()->mapTo(area, QPoint(0, 0)).y(),
                               area->verticalScrollBar()->width(), area->horizontalScrollBar()->height());
            const QRgb cornerColour = Ground(Picture(area, corner));
            const QRgb track = Ground(Picture(bar, ScrollBarPart(bar, QStyle::SC_ScrollBarAddPage)));
            if (Distance(cornerColour, track) >= kNoticeable)
                faults << name + QStringLiteral(": corner #%1 and track #%2 differ")
                                     .arg(QString::number(cornerColour & 0xffffff, 16),
                                          QString::number(track & 0xffffff, 16));
        }
        VerifyNoFaults(faults);
    }

    void shippedThemesShowComboBoxes_data() { AddShippedThemeRows(); }

    // Under each shipped theme a list field's drop-down button is flat like the spin box buttons, in their
    // colour, with an arrow on it, and shows the mouse over it, the press, the open list and the disabled
    // field; so is a date field's calendar button.
    void shippedThemesShowComboBoxes()
    {
        QFETCH(int, theme);
        ApplyShippedTheme(theme);

        ComboWidgets widgets;
        QVERIFY(QTest::qWaitForWindowExposed(&widgets.window));
        QComboBox* combo = widgets.combo;
        QStringList faults;
        const auto apart = [&](const QString& what, QRgb a, QRgb b, int distance) {
            if (Distance(a, b) < distance)
                faults << QStringLiteral("%1: #%2 and #%3 look alike")
                              .arg(what, QString::number(a & 0xffffff, 16),
                                   QString::number(b & 0xffffff, 16));
        };

        // Away from the button: a window shown where the mouse was left may start with it hovered.
        QTest::mouseMove(&widgets.window, QPoint(1, 1));
        const ButtonLook still = LookAtComboButton(combo, QStringLiteral("still"), &faults);
        const QRgb spinButton = Ground(Picture(widgets.spin, SpinUpButton(widgets.spin)));
        if (Distance(still.ground, spinButton) >= kNoticeable)
            faults << QStringLiteral("drop-down button #%1 and spin box button #%2 differ")
                          .arg(QString::number(still.ground & 0xffffff, 16),
                               QString::number(spinButton & 0xffffff, 16));

        const QPoint button = ComboButton(combo).center();
        QTest::mouseMove(combo, button);
        const ButtonLook hovered = LookAtComboButton(combo, QStringLiteral("under the mouse"), &faults);
        apart(QStringLiteral("drop-down button under the mouse and before"), hovered.ground, still.ground,
              kNoticeable);

        // A press opens the list at once: the button stays down while it is open.
        QTest::mousePress(combo, Qt::LeftButton, Qt::NoModifier, button);
        QTRY_VERIFY(combo->view()->isVisible());
        const ButtonLook pressed = LookAtComboButton(combo, QStringLiteral("pressed"), &faults);
        QTest::mouseRelease(combo, Qt::LeftButton, Qt::NoModifier, button);
        combo->hidePopup();
        QTRY_VERIFY(!combo->view()->isVisible());
        apart(QStringLiteral("drop-down button pressed and before"), pressed.ground, still.ground,
              kNoticeable);
        apart(QStringLiteral("drop-down button pressed and under the mouse"), pressed.ground, hovered.ground,
              kNoticeable);

        // Opened from the keyboard, with the mouse elsewhere: open without a press.
        QTest::mouseMove(&widgets.window, QPoint(1, 1));
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(combo->view()->isVisible());
        const ButtonLook open = LookAtComboButton(combo, QStringLiteral("open"), &faults);
        combo->hidePopup();
        QTRY_VERIFY(!combo->view()->isVisible());
        apart(QStringLiteral("drop-down button open and before"), open.ground, still.ground, kNoticeable);

        // As with the fields: the colours need only differ, the arrow must fade.
        const ButtonLook disabled = LookAtComboButton(widgets.disabled, QStringLiteral("disabled"), &faults);
        if (disabled.ground == still.ground)
            faults << QStringLiteral("drop-down button: same colour enabled and disabled");
        apart(QStringLiteral("drop-down arrow enabled and disabled"), disabled.arrow, still.arrow, kDistinct);

        // A date field with a calendar has the same button: at rest, under the mouse and disabled. (Qt
        // takes the press off its button as soon as the calendar opens.)
        QTest::mouseMove(&widgets.window, QPoint(1, 1));
        QDateTimeEdit* date = widgets.date;
        const ButtonLook dateStill = LookAtComboButton(date, QStringLiteral("date, still"), &faults);
        if (Distance(dateStill.ground, still.ground) >= kNoticeable)
            faults << QStringLiteral("date field button #%1 and list button #%2 differ")
                          .arg(QString::number(dateStill.ground & 0xffffff, 16),
                               QString::number(still.ground & 0xffffff, 16));
        const QPoint dateButton = ComboButton(date).center();
        QTest::mouseMove(date, dateButton);
        const ButtonLook dateHovered =
            LookAtComboButton(date, QStringLiteral("date, under the mouse"), &faults);
        apart(QStringLiteral("date field button under the mouse and before"), dateHovered.ground,
              dateStill.ground, kNoticeable);
        const ButtonLook dateDisabled =
            LookAtComboButton(widgets.disabledDate, QStringLiteral("date, disabled"), &faults);
        if (dateDisabled.ground == dateStill.ground)
            faults << QStringLiteral("date field button: same colour enabled and disabled");
        apart(QStringLiteral("date field arrow enabled and disabled"), dateDisabled.arrow, dateStill.arrow,
              kDistinct);

        VerifyNoFaults(faults);
    }

    void shippedThemesShowCheckBoxes_data() { AddShippedThemeRows(); }

    // Under each shipped theme a ticked check box shows a tick and an unticked one none, enabled or disabled,
    // and a disabled ticked box looks disabled: its fill is another, and its tick is muted.
    void shippedThemesShowCheckBoxes()
    {
        QFETCH(int, theme);
        ApplyShippedTheme(theme);

        CheckWidgets widgets;
        QVERIFY(QTest::qWaitForWindowExposed(&widgets.window));
        // Away from the boxes: an outline under the mouse takes another colour.
        QTest::mouseMove(&widgets.window, QPoint(widgets.window.width() - 1, widgets.window.height() - 1));
        QStringList faults;
        IndicatorLook ticked[2] = {};
        for (int disabled = 0; disabled < 2; ++disabled) {
            const QString state = disabled ? QStringLiteral("disabled") : QStringLiteral("enabled");
            ticked[disabled] = LookAtIndicator(widgets.box[disabled][0]);
            const IndicatorLook unticked = LookAtIndicator(widgets.box[disabled][1]);
            if (ticked[disabled].marks < kTickPixels)
                faults << QStringLiteral("%1 ticked box: no tick, %2 pixels stand out from its fill #%3")
                              .arg(state, QString::number(ticked[disabled].marks),
                                   QString::number(ticked[disabled].fill & 0xffffff, 16));
            if (unticked.marks > 0)
                faults << QStringLiteral("%1 unticked box: %2 pixels stand out from its fill #%3")
                              .arg(state, QString::number(unticked.marks),
                                   QString::number(unticked.fill & 0xffffff, 16));
        }
        if (Distance(ticked[0].fill, ticked[1].fill) < kNoticeable)
            faults << QStringLiteral("ticked box: fill #%1 enabled and #%2 disabled look alike")
                          .arg(QString::number(ticked[0].fill & 0xffffff, 16),
                               QString::number(ticked[1].fill & 0xffffff, 16));
        if (ticked[1].tickContrast + kNoticeable > ticked[0].tickContrast)
            faults << QStringLiteral(
                          "disabled ticked box: its tick stands out from its fill by %1, the enabled "
                          "one's by %2: not muted")
                          .arg(ticked[1].tickContrast)
                          .arg(ticked[0].tickContrast);

        VerifyNoFaults(faults);
    }
};

QTEST_MAIN(TestThemes)
#include "tst_themes.moc"
