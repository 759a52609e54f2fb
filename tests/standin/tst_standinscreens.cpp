// The site screens against the stand-in server, as a newcomer tries them: what is deleted or created is
// what the list shows next.
#include "GuiFixture.h"
#include "StandinResponder.h"
#include "sites/AlterOrganisationsWindow.h"
#include "sites/OrganisationsWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <memory>

class TestStandinScreens : public QObject
{
    Q_OBJECT

    GuiFixture gui;
    QJsonObject data;
    std::unique_ptr<OrganisationsWindow> screen;

    QStringList Names() const { return GuiFixture::ShownNames(screen.get()); }

private slots:
    void initTestCase()
    {
        const QString problem = StandinResponder::StartWithSampleData(gui, &data);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void init()
    {
        StandinResponder::ResetWith(gui, data);
        screen = std::make_unique<OrganisationsWindow>(nullptr, GuiFixture::Admin(), GuiFixture::Token());
        screen->Refresh();
        QTRY_COMPARE(Names().size(), 4);
    }

    void cleanup()
    {
        GUI_CHECK_DIALOGS(gui);
        screen.reset();
        gui.Finish();
    }

    void deletedSiteLeavesTheList()
    {
        GuiFixture::SelectIds(screen.get(), {"3"});
        gui.answerer.enqueue(DialogAnswer::reason("closed"));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        GuiFixture::Press(screen.get(), "btnDisplayFormDelete");
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox",
                          "The request to delete the site(s) was submitted successfully.");
        QTRY_COMPARE(Names().size(), 3);
        QVERIFY(!Names().contains("Riverside Clinic"));
    }

    void createdSiteJoinsTheList()
    {
        GuiFixture::Press(screen.get(), "btnDisplayFormAdd");
        auto* editor = screen->findChild<AlterOrganisationsWindow*>();
        QVERIFY(editor);
        const QStringList fields{
            "edtOrganisationsOrgName",   "edtOrganisationsOrgClientNum",  "edtOrganisationsOrgPhoneNumber",
            "edtOrganisationsOrgEmail",  "edtOrganisationsOrgVAT",        "edtOrganisationsOrgCity",
            "edtOrganisationsOrgPostal", "edtOrganisationsOrgStreetName", "edtOrganisationsOrgStreetNum"};
        for (const QString& field : fields)
            editor->findChild<QLineEdit*>(field)->setText(field == fields.first() ? "Quarry Office" : "1");
        gui.answerer.enqueue(DialogAnswer::reason("new"));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        editor->findChild<QPushButton*>("btnOrganisationsCreateOrg")->click();
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "Site created successfully.");
        QTRY_COMPARE(Names().size(), 5);
        QCOMPARE(Names().last(), QStringLiteral("Quarry Office"));
    }
};

QTEST_MAIN(TestStandinScreens)
#include "tst_standinscreens.moc"
