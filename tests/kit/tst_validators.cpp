/*
 * Runs the four text checks of Validators through one table of cases, each row naming the check,
 * the text and whether it must pass. Run maps the Check value to its function, so validate stays
 * one QCOMPARE for every row. The rows fix the rules the checks keep, including their empty-text
 * results: an empty name passes while an empty phone or email fails.
 */
#include "kit/Validators.h"

#include <QtTest>

namespace {

// Picks which validator a data row runs; it is declared as a metatype below so that QTest can hold
// it in a column.
enum class Check
{
    Phone,
    Email,
    Name,
    ClientNumber
};

bool Run(Check check, const QString& text)
{
    switch (check) {
    case Check::Phone:
        return IsValidPhoneNumber(text);
    case Check::Email:
        return IsValidEmail(text);
    case Check::Name:
        return IsValidName(text);
    case Check::ClientNumber:
        return IsValidClientNumber(text);
    }
    // Reached only for a value outside the four enumerators, which then counts as invalid.
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Check)

class TestValidators : public QObject
{
    Q_OBJECT

private slots:
    void validate_data()
    {
        QTest::addColumn<Check>("check");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");

        // Phone numbers: exactly ten digits with nothing between them and a leading 0; the rows
        // accept 01 and 08 but refuse 00.
        QTest::newRow("phone: 0 then 8") << Check::Phone << "0812345678" << true;
        QTest::newRow("phone: 0 then 1") << Check::Phone << "0112345678" << true;
        QTest::newRow("phone: starts 00") << Check::Phone << "0012345678" << false;
        QTest::newRow("phone: nine digits") << Check::Phone << "081234567" << false;
        QTest::newRow("phone: eleven digits") << Check::Phone << "08123456789" << false;
        QTest::newRow("phone: no leading 0") << Check::Phone << "8123456789" << false;
        QTest::newRow("phone: blank inside") << Check::Phone << "081 234 5678" << false;
        QTest::newRow("phone: empty") << Check::Phone << "" << false;

        // Email: case does not matter and the local part may hold a plus, but the whole text must
        // match, the domain needs a dot, and a five-letter ending fails.
        QTest::newRow("email: plain") << Check::Email << "ann.lee@kelvra.co" << true;
        QTest::newRow("email: capitals") << Check::Email << "ANN.LEE@KELVRA.CO" << true;
        QTest::newRow("email: mixed case, plus") << Check::Email << "Ann+Ops@Mail.Kelvra.Info" << true;
        QTest::newRow("email: five-letter ending") << Check::Email << "ann@kelvra.abcde" << false;
        QTest::newRow("email: domain without dot") << Check::Email << "ann@localhost" << false;
        QTest::newRow("email: no at sign") << Check::Email << "ann.kelvra.com" << false;
        QTest::newRow("email: match inside a longer text")
            << Check::Email << "mail ann@kelvra.com now" << false;
        QTest::newRow("email: empty") << Check::Email << "" << false;

        // Names: letters of other scripts, digits, hyphens and blanks pass; the rows below fail
        // full stops, apostrophes, typographic quotes, brackets, backslash, the at sign, a Thai
        // digit and the Thai baht sign.
        QTest::newRow("name: empty") << Check::Name << "" << true;
        QTest::newRow("name: hyphen and blank") << Check::Name << "Mary-Jane van Wyk" << true;
        QTest::newRow("name: other scripts and digits")
            << Check::Name << QString::fromUtf8("Zo\xc3\xab 2") << true;
        QTest::newRow("name: full stop") << Check::Name << "J. Smith" << false;
        QTest::newRow("name: apostrophe") << Check::Name << "O'Brien" << false;
        QTest::newRow("name: right single quote") << Check::Name
                                                  << QString::fromUtf8("O\xe2\x80\x99"
                                                                       "Brien")
                                                  << false;
        QTest::newRow("name: left double quote") << Check::Name
                                                 << QString::fromUtf8("\xe2\x80\x9c"
                                                                      "Ann")
                                                 << false;
        QTest::newRow("name: Thai digit zero")
            << Check::Name << QString::fromUtf8("Ann \xe0\xb9\x90") << false;
        QTest::newRow("name: Thai baht sign") << Check::Name << QString::fromUtf8("\xe0\xb8\xbf") << false;
        QTest::newRow("name: backslash") << Check::Name << "Ann\\Lee" << false;
        QTest::newRow("name: square bracket") << Check::Name << "Ann [Ops]" << false;
        QTest::newRow("name: at sign") << Check::Name << "ann@ops" << false;

        // Client numbers: an upper-case prefix the check accepts, a minus, then one or more digits
        // and nothing after.
        QTest::newRow("client: ZPLKN") << Check::ClientNumber << "ZPLKN-00001" << true;
        QTest::newRow("client: placeholder") << Check::ClientNumber << "XXXXX-7" << true;
        QTest::newRow("client: lower-case prefix") << Check::ClientNumber << "zplkn-00001" << false;
        QTest::newRow("client: missing number") << Check::ClientNumber << "ZPLKN-" << false;
        QTest::newRow("client: letter after digits") << Check::ClientNumber << "ZPLKN-12A" << false;
        QTest::newRow("client: missing minus") << Check::ClientNumber << "ZPLKN00001" << false;
        QTest::newRow("client: other prefix") << Check::ClientNumber << "ABCDE-1" << false;
    }

    void validate()
    {
        QFETCH(Check, check);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(Run(check, text), valid);
    }
};

QTEST_GUILESS_MAIN(TestValidators)
#include "tst_validators.moc"
