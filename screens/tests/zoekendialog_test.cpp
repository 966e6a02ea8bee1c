// The search in the return: matching words against a page's name, second
// text and keywords, the dialog's newest-result-only list, the kept search
// text and confirming a line.

#include "returndoc/tcode.h"
#include "screens/tests/schermtestform.h"
#include "screens/zoekendialog.h"
#include "shell/toclijst.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The texts are read as UTF-8. Fields other than these three keep their defaults; ZoekVolgorde
// fills Verwijzing itself for that reason.
TTocRec Rec(const char* titel, const char* code, const char* trefwoorden)
{
    TTocRec r;
    r.Titel = QString::fromUtf8(titel);
    r.CodeTekst = QString::fromUtf8(code);
    r.Trefwoorden = QString::fromUtf8(trefwoorden);
    return r;
}

class ZoekenTest : public SchermTest {
protected:
    void SetUp() override
    {
        SchermTest::SetUp();
        // The order counts: the dialog tests name their expected choice by position, GetTocRec(0)
        // for the 0110 line and GetTocRec(2) for the 1100 line. "Werkgever" stands in two records
        // so that one word can give two lines.
        for (TTocRec r : {Rec("Loon en uitkeringen", "0110  Loon en uitkeringen", "Werkgever~loonheffing"),
                          Rec("Pensioen", "", "uitkering~Werkgever"), Rec("Eigen woning", "1100  Eigen woning", "hypotheek")})
            toc.VoegToe(r);
    }
    TTocList toc;
};

TEST_F(ZoekenTest, ElkWoordInNaamTweedeTekstOfTrefwoorden)
{
    // The words of a search may be spread over the fields of one record: "loon" is in the title
    // and "werkgever" in the keywords of the first. "loon hypotheek" finds nothing because the two
    // words belong to different records. Pensioen has no code text, so its line shows the title.
    const struct {
        const char* tekst;
        QStringList regels;
    } gevallen[] = {
        {"loon werkgever", {QStringLiteral("0110  Loon en uitkeringen")}},
        {"  WERKGEVER  ", {QStringLiteral("0110  Loon en uitkeringen"), QStringLiteral("Pensioen")}},
        {"pensioen uitkering", {QStringLiteral("Pensioen")}},
        {"1100 hypo", {QStringLiteral("1100  Eigen woning")}},
        {"loon hypotheek", {}},
        {"   ", {}},
    };
    for (const auto& g : gevallen) EXPECT_EQ(ZoekInToc(toc, QLatin1String(g.tekst)).Regels, g.regels) << g.tekst;
}

// Matches whose box code is the text, or whose code or title hold every
// word, come before those found by their keywords; the contents' order holds
// within each group. "400.00" is the annual accounts' box 0400.00, not 1400.00.
TEST(ZoekVolgorde, BoxCodeEnTitelEerst)
{
    TTocList lijst;
    // Adds the box code to Rec, which the ranking of "400.00" and "0400.00" depends on.
    auto rec = [](const char* titel, const char* code, const char* verwijzing, const char* trefwoorden) {
        TTocRec r = Rec(titel, code, trefwoorden);
        r.Verwijzing = QString::fromUtf8(verwijzing);
        return r;
    };
    // The keyword matches for "giften" stand before the line titled Giften, so a result in plain
    // contents order fails. Likewise 1400.00 stands before 0400.00: the text "400.00" occurs in
    // both, yet 0400.00 has to come first.
    for (TTocRec r : {rec("Gegevens aangifte", "", "", "giften~aftrek"), rec("Documenten", "", "", "giften"),
                      rec("Aanmerkelijk belang", "1400.00  Aanmerkelijk belang", "1400.00", ""),
                      rec("Giften", "1448.00  Giften", "1448.00", "gift~aftrek"),
                      rec("Materiele vaste activa", "0400.00  Materiele vaste activa", "0400.00", "")})
        lijst.VoegToe(r);
    const struct {
        const char* tekst;
        QStringList regels;
    } gevallen[] = {
        {"giften", {QStringLiteral("1448.00  Giften"), QStringLiteral("Gegevens aangifte"), QStringLiteral("Documenten")}},
        {"400.00", {QStringLiteral("0400.00  Materiele vaste activa"), QStringLiteral("1400.00  Aanmerkelijk belang")}},
        {"0400.00", {QStringLiteral("0400.00  Materiele vaste activa")}},
        {"aftrek", {QStringLiteral("Gegevens aangifte"), QStringLiteral("1448.00  Giften")}},
    };
    for (const auto& g : gevallen) EXPECT_EQ(ZoekInToc(lijst, QLatin1String(g.tekst)).Regels, g.regels) << g.tekst;
}

TEST_F(ZoekenTest, SnelTypenToontAlleenHetNieuwsteResultaat)
{
    SchermHoofdForm& h = Bouw();
    TZoekGegevens gegevens;
    gegevens.Toc = &toc;
    gegevens.LaatsteZoektekst = QStringLiteral("eigen");
    // These start at values that fail the expectations below, so a step that was not reached
    // cannot pass unnoticed.
    bool volledigGeselecteerd = false, okVoorTypen = false, okNaTypen = false, okNaBlanco = false, openNaOkZonderRij = false;
    int weergavenNaTypen = -1;
    QStringList regels;
    // Queued before the dialog opens, because DoeModaleDialoog returns only after closing; the
    // zero timer then fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TdlgZoeken*>(QApplication::activeModalWidget());
        if (!d) return;
        volledigGeselecteerd = d->SearchKey1->selectedText() == QLatin1String("eigen");
        okVoorTypen = d->bbOk->isEnabled();
        // Drops a tick still pending from the opening, so that it cannot add to the count taken
        // next.
        d->Timer1->stop();
        // Opening with a kept text has already shown a result, so the test counts the difference
        // and not the total.
        const int voor = d->Weergaven();
        d->SearchKey1->clear();
        // Five changes of text followed by one tick must give one display, that of "loon w".
        for (const char* t : {"l", "lo", "loo", "loon", "loon w"}) d->SearchKey1->setText(QLatin1String(t));
        d->Timer1Timer();
        weergavenNaTypen = d->Weergaven() - voor;
        for (int i = 0; i < d->TavListBox1->count(); ++i) regels << d->TavListBox1->item(i)->text();
        okNaTypen = d->bbOk->isEnabled();
        // Blanks only: an empty list, OK as it was; confirming does nothing.
        d->SearchKey1->setText(QStringLiteral("   "));
        d->Timer1Timer();
        okNaBlanco = d->bbOk->isEnabled();
        d->bbOk->click();
        openNaOkZonderRij = d->isVisible();
        d->SearchKey1->setText(QStringLiteral("loon w"));
        d->Timer1Timer();
        d->TavListBox1->setCurrentRow(0);
        d->bbOk->click();
    });
    // The null pointer gives the dialog's type; gegevens goes in as the start data and brings the
    // choice back out.
    TdlgZoeken* dialoog = nullptr;
    EXPECT_EQ(h.DoeModaleDialoog(dialoog, &gegevens), mr::OK);
    EXPECT_TRUE(volledigGeselecteerd);
    EXPECT_TRUE(okVoorTypen);  // the kept text is searched again
    EXPECT_EQ(weergavenNaTypen, 1);
    // "loon" and "w" occur together in the first record alone; the other two have a "w" but no
    // "loon".
    EXPECT_EQ(regels, QStringList{QStringLiteral("0110  Loon en uitkeringen")});
    EXPECT_TRUE(okNaTypen);
    EXPECT_TRUE(okNaBlanco);
    EXPECT_TRUE(openNaOkZonderRij);
    EXPECT_EQ(gegevens.Gekozen, toc.GetTocRec(0));
    EXPECT_EQ(gegevens.LaatsteZoektekst, QStringLiteral("loon w"));
    EXPECT_EQ(gegevens.LaatsteIndex, 0);
}

// Finished from the keyboard: the first match of the typed text is current
// and OK is enabled; Enter in the search field, or Down and then Enter in the
// list, takes it.
TEST_F(ZoekenTest, EnterNeemtDeEersteTreffer)
{
    SchermHoofdForm& h = Bouw();
    for (const bool viaLijst : {false, true}) {
        // Fresh for each round, so the text and choice of the first round cannot make the second
        // one pass.
        TZoekGegevens gegevens;
        gegevens.Toc = &toc;
        bool okAan = false;
        int huidig = -1;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TdlgZoeken*>(QApplication::activeModalWidget());
            if (!d) return;
            d->Timer1->stop();
            // Sends key events as a user would. "1100" matches one line, which is row 0 of the
            // results but record 2 of the contents; the expectations below check both numbers.
            QTest::keyClicks(d->SearchKey1, QStringLiteral("1100"));
            d->Timer1Timer();
            okAan = d->bbOk->isEnabled();
            huidig = d->TavListBox1->currentRow();
            if (viaLijst) {
                QTest::keyClick(d->SearchKey1, Qt::Key_Down);
                QTest::keyClick(d->TavListBox1, Qt::Key_Return);
            } else {
                QTest::keyClick(d->SearchKey1, Qt::Key_Return);
            }
            // If Enter did not close the dialog, this ends the modal loop, and the test fails on
            // the result instead of waiting.
            if (d->isVisible()) d->done(mr::Cancel);
        });
        TdlgZoeken* dialoog = nullptr;
        EXPECT_EQ(h.DoeModaleDialoog(dialoog, &gegevens), mr::OK) << viaLijst;
        EXPECT_TRUE(okAan) << viaLijst;
        EXPECT_EQ(huidig, 0) << viaLijst;
        EXPECT_EQ(gegevens.Gekozen, toc.GetTocRec(2)) << viaLijst;
    }
}

}  // namespace
