// The two small dialogs of the return screens: the choice dialog's size,
// its refusal to close without a choice and its cancel; the interim
// overview's bound values, its partner columns and its letter keys.

#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "controls/labelsform.h"
#include "controls/radiogroepform.h"
#include "returndoc/doostabel.h"
#include "returndoc/persoonrecords.h"
#include "screens/selecteerdialog.h"
#include "screens/tussenstanddialog.h"
#include "screens/tests/schermtestform.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSet>
#include <QTimer>

#include <map>

#include <gtest/gtest.h>

namespace {

// Drives two modal dialogs through the main form's DoeModaleDialoog and checks what they show and
// what they write back into the caller's record. Each test first queues a lambda with Straks, then
// makes the modal call; the lambda runs while the dialog is open, copies what it sees into locals
// and closes the dialog, and the checks follow once the call returns. The tests write straight
// into the shared item table, so the fixture resets the calculation and person data before and
// after each test.
class KleineDialogenTest : public SchermTest {
protected:
    void SetUp() override
    {
        SchermTest::SetUp();
        ResetRekenGegevens();
        ResetPersoonGegevens();
        MaakRekenvariabelen();
        MaakPersoonRecords();
    }
    void TearDown() override
    {
        SchermTest::TearDown();
        ResetRekenGegevens();
        ResetPersoonGegevens();
    }
    // Runs `doe` on the modal dialog once it shows.
    template <class T>
    static void Straks(std::function<void(T*)> doe)
    {
        // The zero timer waits for an event loop, here the dialog's own, so Straks must be called
        // before the modal call. `doe` is copied into the timer's lambda, but locals it captured
        // by reference must live until the dialog has returned. If the active modal widget is not
        // a T, `doe` is skipped without a message.
        QTimer::singleShot(0, [doe] {
            if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) doe(d);
        });
    }
};

TEST_F(KleineDialogenTest, KeuzeDialoogZonderAnnulerenSluitPasNaEenKeuze)
{
    SchermHoofdForm& h = Bouw();
    // Pinned because the height of 90 expected below is worked out from this scale.
    h.HuidigeSchaal = 9;
    TfrmSelecteerRec rec;
    rec.Items = QStringLiteral("Een\r\nTwee\r\nDrie");
    rec.Caption = QStringLiteral("Kies");
    int hoogte = 0;
    // Each flag starts at the opposite of what is expected, so a lambda that never ran fails the
    // checks instead of passing them.
    bool zichtbaarNaSluiten = false, zichtbaarNaOk = false, annuleren = true, help = true;
    Straks<TfrmSelecteer>([&](TfrmSelecteer* d) {
        hoogte = d->radioGroup->height();
        annuleren = d->bbCancel->isVisible();
        help = d->bbHelp->isVisible();
        // Two attempts without a choice, first by closing and then by OK; visibility is read
        // straight after each, before a choice is made that lets the dialog go.
        d->close();
        zichtbaarNaSluiten = d->isVisible();
        d->bbOk->click();
        zichtbaarNaOk = d->isVisible();
        // The index counts from 0, so 2 is "Drie", and OK now closes the dialog.
        d->radioGroup->SetItemIndex(2);
        d->bbOk->click();
    });
    TfrmSelecteer* dialoog = nullptr;
    EXPECT_EQ(h.DoeModaleDialoog(dialoog, &rec), QDialog::Accepted);
    EXPECT_EQ(hoogte, 90);  // 2 x 9 x (3 + 2)
    EXPECT_FALSE(annuleren);
    EXPECT_FALSE(help);
    EXPECT_TRUE(zichtbaarNaSluiten);
    EXPECT_TRUE(zichtbaarNaOk);
    EXPECT_EQ(rec.ItemIndex, 2);

    // With a cancel button and a preselected line: cancel leaves the record.
    TfrmSelecteerRec rec2;
    rec2.Items = QStringLiteral("Opslaan als zelfstandige aangifte\r\nNiet opslaan, alleen verwijderen");
    rec2.ItemIndex = 0;
    rec2.AnnulerenToegestaan = true;
    rec2.Breedte = 300;
    rec2.Toelichting = QStringLiteral("Regel een\r\nRegel twee");
    int breedte = 0;
    bool toelichting = false;
    Straks<TfrmSelecteer>([&](TfrmSelecteer* d) {
        breedte = d->width();
        toelichting = d->eeToelichting->isVisible() && d->radioGroup->y() > d->eeToelichting->y();
        d->radioGroup->SetItemIndex(1);
        d->bbCancel->click();
    });
    EXPECT_EQ(h.DoeModaleDialoog(dialoog, &rec2), QDialog::Rejected);
    EXPECT_EQ(rec2.ItemIndex, 0);
    EXPECT_EQ(breedte, 300);
    EXPECT_TRUE(toelichting);
}

TEST_F(KleineDialogenTest, OverzichtToontDeItemsEnSpringtOpLetter)
{
    SchermHoofdForm& h = Bouw();
    h.GaNaarSubForm(QStringLiteral("Persoon"));
    // The value labels read their items: a sample from the table, each with
    // its own value, in the section shown (0 without a partner).
    const auto regels = TussenstandRegels();
    ASSERT_EQ(regels.size(), 23u);
    ASSERT_EQ(TussenstandGNamen().size(), 23u);
    ASSERT_EQ(TussenstandKnoppen().size(), 21u);
    // Row 0 gets 1000 and row 22 gets 1022 on top of what the item held. The check further on
    // reads the item back rather than recomputing this sum, so a starting value does no harm.
    for (std::size_t i = 0; i < regels.size(); ++i) Item(0, 0, regels[i].Item) += static_cast<int32_t>(1000 + i);
    std::vector<QString> teksten;
    bool partnerZichtbaar = true, gZichtbaar = true;
    QString naZ;
    Straks<TFrmTussenstand>([&](TFrmTussenstand* d) {
        for (const TTussenstandRegel& r : regels) teksten.push_back(d->findChild<QLabel*>(QLatin1String(r.Aangever))->text());
        partnerZichtbaar = d->findChild<QLabel*>(QStringLiteral("clinkaarbeidEcht"))->isVisible() || d->lpartner->isVisible();
        gZichtbaar = d->findChild<QLabel*>(QStringLiteral("clinkaarbeidAangG"))->isVisible();
        QTest::keyClick(d, Qt::Key_Z);  // no button carries "z"
        naZ = d->isVisible() ? QStringLiteral("open") : QStringLiteral("dicht");
        // Q does belong to a button: it closes the dialog with number 4000 and person -1.
        QTest::keyClick(d, Qt::Key_Q);
    });
    TTussenstandKeuze keuze;
    TFrmTussenstand* dialoog = nullptr;
    EXPECT_EQ(h.DoeModaleDialoog(dialoog, &keuze), QDialog::Accepted);
    EXPECT_EQ(keuze.Nummer, 4000);
    EXPECT_EQ(keuze.Persoon, -1);
    EXPECT_EQ(naZ, QStringLiteral("open"));
    EXPECT_FALSE(partnerZichtbaar);
    EXPECT_FALSE(gZichtbaar);
    // Must stop the test here, because the loop below indexes `teksten` by the rows of `regels`.
    ASSERT_EQ(teksten.size(), regels.size());
    // Items 240 and 271 share navigation 3000, 430/444/420 share 20004: each
    // label shows its own item's value, so equal values would hide a swap.
    QSet<int> gezien;
    for (std::size_t i = 0; i < regels.size(); ++i) {
        const int32_t waarde = Item(0, 0, regels[i].Item);
        // The thousands dots are taken out first, so "1.005" matches 1005; `contains` allows other
        // text around the amount.
        EXPECT_TRUE(teksten[i].remove(u'.').contains(QString::number(waarde))) << regels[i].Aangever << " " << teksten[i].toStdString();
        EXPECT_FALSE(gezien.contains(regels[i].Item)) << regels[i].Item;
        gezien.insert(regels[i].Item);
    }

    // A partner's value switches to the partner before the jump.
    Straks<TFrmTussenstand>([](TFrmTussenstand* d) { d->clinkaarbeidEchtClick(110); });
    // Cleared so that the previous jump's values cannot satisfy the checks.
    keuze = {};
    EXPECT_EQ(h.DoeModaleDialoog(dialoog, &keuze), QDialog::Accepted);
    EXPECT_EQ(keuze.Persoon, 1);
    EXPECT_EQ(keuze.Nummer, 110);
}

}  // namespace

namespace {

// The value in the declarant's column beside the caption `kop`, as shown.
QString WaardeNaastKop(TFrmTussenstand* d, const QString& kop)
{
    auto* rooster = qobject_cast<QGridLayout*>(d->layout());
    for (TNewLabel* l : d->findChildren<TNewLabel*>()) {
        // The match is exact, so the trailing spaces in the captions of the table below count.
        if (l->text() != kop) continue;
        int rij = 0, kolom = 0, rijen = 0, kolommen = 0;
        rooster->getItemPosition(rooster->indexOf(l), &rij, &kolom, &rijen, &kolommen);
        // Column 1 holds the captions and column 2 the declarant's values.
        QLayoutItem* waarde = rooster->itemAtPosition(rij, 2);
        auto* label = waarde ? qobject_cast<QLabel*>(waarde->widget()) : nullptr;
        return label ? label->text().trimmed() : QStringLiteral("(geen waarde)");
    }
    // Neither fallback text can equal an amount, so a failed comparison also tells whether the
    // caption or the value was missing.
    return QStringLiteral("(geen kop)");
}

TEST_F(KleineDialogenTest, OverzichtToontElkeRegelOnderZijnEigenKopZoalsTotalen)
{
    SchermHoofdForm& h = Bouw();
    h.GaNaarSubForm(QStringLiteral("Persoon"));
    struct Rij {
        const char* kop;
        int item;
    };
    // Written out by hand instead of taken from TussenstandRegels, so a value placed beside the
    // wrong caption is noticed.
    const Rij rijen[] = {
        {"Inkomen uit arbeid", 408},          {"Inkomen uit werkzaamheden", 409},
        {"Periodieke uitkeringen", 91},       {"Premies inkomensvoorziening", 406},
        {"Overig inkomen (o.a. 2000) ", 110}, {"Fiscale winst    ", 407},
        {"Ondernemersaftrek / MKB-vrijstelling", 31}, {"Persoonsgebonden aftrek ", 424},
        {"Eigen woning ", 139},               {"Aftrek geen/geringe eigen woningschuld", 148},
        {"Voordeel aanmerkelijk belang", 193}, {"Verlies aanmerkelijk belang", 196},
        {"Bezittingen box 3 (1-1).", 271},    {"Schulden box 3 (1-1 bruto).", 240},
        {"Te verrekenen verliezen ", 401},    {"Inkomen uit werk en woning ", 430},
        {"Verzamelinkomen ", 444},            {"Drempelinkomen", 420},
        {"Inkomen uit sparen en beleggen", 280}, {"Heffingskortingen", 504},
        {"Verschuldigde belasting en premie", 626}, {"Aanslag IB / PH / Zvw", 659},
        {"Aanslag Zvw", 746},
    };
    // Steps of 7 give each row its own amount: "Verzamelinkomen " is row 16 and gets 41112,
    // "Aanslag Zvw" is row 22 and gets 41154.
    for (std::size_t i = 0; i < std::size(rijen); ++i) Item(0, 0, rijen[i].item) = static_cast<int32_t>(41000 + 7 * i);
    std::map<QString, QString> getoond;
    QString bijschriftloos;
    Straks<TFrmTussenstand>([&](TFrmTussenstand* d) {
        for (const Rij& r : rijen) getoond[QString::fromUtf8(r.kop)] = WaardeNaastKop(d, QString::fromUtf8(r.kop));
        // Every value label of the declarant sits on a row with a caption.
        auto* rooster = qobject_cast<QGridLayout*>(d->layout());
        for (const TTussenstandRegel& r : TussenstandRegels()) {
            int rij = 0, kolom = 0, rs = 0, ks = 0;
            rooster->getItemPosition(rooster->indexOf(d->findChild<QLabel*>(QLatin1String(r.Aangever))), &rij, &kolom, &rs, &ks);
            QLayoutItem* kop = rooster->itemAtPosition(rij, 1);
            // Collects the names of all labels without a caption, so one failure lists them
            // together.
            if (!kop || qobject_cast<QLabel*>(kop->widget())->text().trimmed().isEmpty()) bijschriftloos += QLatin1String(r.Aangever);
        }
        d->bbSluiten->click();
    });
    TTussenstandKeuze keuze;
    TFrmTussenstand* dialoog = nullptr;
    h.DoeModaleDialoog(dialoog, &keuze);
    EXPECT_TRUE(bijschriftloos.isEmpty()) << bijschriftloos.toStdString();
    // The dots are removed from a copy; the map keeps the text as shown, which the comparison with
    // "Totalen" needs.
    for (std::size_t i = 0; i < std::size(rijen); ++i)
        EXPECT_EQ(QString(getoond[QString::fromUtf8(rijen[i].kop)]).remove(u'.'), QString::number(Item(0, 0, rijen[i].item)))
            << rijen[i].kop;

    // The "Totalen" window shows the same figures under the same names.
    const int32_t aangever[3] = {Item(0, 0, 444), Item(0, 0, 658), Item(0, 0, 746)};
    const int32_t partner[3] = {0, 0, 0};
    const QStringList totalen = TotalenRegels(aangever, partner);
    // Takes the first line that starts with the caption, cuts the caption off and returns the
    // first word left, which is the declarant's amount. Without such a line it returns an empty
    // string.
    const auto bedragNa = [&totalen](const char* kop) {
        for (const QString& regel : totalen)
            if (regel.startsWith(QLatin1String(kop))) return regel.mid(qsizetype(qstrlen(kop))).trimmed().section(u' ', 0, 0);
        return QString();
    };
    // Both sides still carry their dots, so "41.112" must agree in notation as well as in value.
    EXPECT_EQ(getoond[QStringLiteral("Verzamelinkomen ")], bedragNa("Verzamelinkomen"));
    EXPECT_EQ(getoond[QStringLiteral("Aanslag Zvw")], bedragNa("Aanslag Zvw"));
}

}  // namespace
