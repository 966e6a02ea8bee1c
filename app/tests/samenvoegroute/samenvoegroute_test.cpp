// Merge printing through the real program: started as main() starts it,
// offscreen, on a throw-away home with a fresh embedded database. The user
// makes a client with the new-return wizard, types his wages on the box
// page, puts a letter template in the office's letters folder and merges it
// twice: once from the Bestand menu ("Afdruk samenvoegen (aangever)") and
// once from the print dialog's "afdruk samenvoegen..." button. Each time he
// chooses the template in the file dialog, and the merged letter opens in
// the program's own editor with the client's name and income in it.

#include "app/programma.h"
#include "app/tests/deur/deurhulp.h"
#include "app/tests/deur/routehulp.h"
#include "foundation/errormessage.h"
#include "print/afdrukdialog.h"
#include "print/rtfviewform.h"
#include "shell/orvhoofdform.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>


namespace {

using namespace deur;

// ------------------------------------------------------------ the child

constexpr char kSjabloon[] = "{\\rtf1\\ansi Beste [achternaam],\\par uw belastbaar inkomen is [Belinkbox1] euro.\\par}";

THoofdvensterBestuurder Bestuurder(const QString& scenario, QTextStream& uit)
{
    return [scenario, &uit](TOrvHoofdForm& hoofd) {
        ZetHoofdvenster(&hoofd);
        hoofd.activateWindow();
        Verwerk();
        ZetZonderScherm(false);
        TDialoogBeantwoorder beantwoorder(uit, QStringLiteral("Jansen 2021"));
        // The template the file dialog chooses; empty: the dialog is cancelled.
        QString sjabloon;
        beantwoorder.eigen = [&](QWidget* w) {
            if (WerkNieuweKlant(w, uit, &kAangever, QStringLiteral("Jansen 2021"))) return true;
            if (auto* afdruk = qobject_cast<TfrmAfdruk*>(w)) {
                if (!Eenmaal(w)) return true;
                Meld(uit, QStringLiteral("AFDRUKKEN ") + afdruk->windowTitle());
                QTimer::singleShot(0, afdruk, [afdruk] { Klik(afdruk->sbAfdrukSamenvoegen); });
                return true;
            }
            // Whose data: the declarant, as the dialog proposes.
            if (w->objectName() == QLatin1String("frmAfdrukSamenvoegen")) {
                if (!Eenmaal(w)) return true;
                Meld(uit, QStringLiteral("WIENS ") + w->windowTitle());
                auto* knoppen = w->findChild<QDialogButtonBox*>();
                QPushButton* ok = knoppen ? knoppen->button(QDialogButtonBox::Ok) : nullptr;
                QTimer::singleShot(0, w, [ok, d = static_cast<QDialog*>(w)] { ok ? Klik(ok) : d->accept(); });
                return true;
            }
            // The template: chosen by its name in the dialog's file field.
            if (auto* kies = qobject_cast<QFileDialog*>(w)) {
                if (!Eenmaal(w)) return true;
                Meld(uit, QStringLiteral("BESTANDSKEUZE ") + kies->windowTitle() + u' ' +
                              QDir(kies->directory()).dirName());
                // Typed in the file name field, as a user does: selectFile
                // leaves a field with the focus alone.
                QTimer::singleShot(0, kies, [kies, sjabloon] {
                    auto* naam = kies->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    if (sjabloon.isEmpty() || !naam) return kies->reject();
                    naam->setText(sjabloon);
                    static_cast<QDialog*>(kies)->accept();
                });
                return true;
            }
            if (auto* editor = qobject_cast<TRTFView*>(w)) {
                if (!Eenmaal(w)) return true;
                for (int i = 0; i < editor->Aantal(); ++i)
                    Meld(uit, QStringLiteral("EDITOR ") + editor->Editor(i)->toPlainText().simplified());
                QTimer::singleShot(0, editor, [editor] { editor->reject(); });
                return true;
            }
            return false;
        };
        if (scenario != QLatin1String("samenvoegen")) return;
        // A client and his return through the wizard, his wages on the box page.
        Meld(uit, QStringLiteral("DOCUMENT %1").arg(NieuweAangifte(hoofd)));
        Druk(Qt::Key_F3, Qt::ControlModifier);
        if (!BladerNaar(hoofd, QStringLiteral("0110.00"), true)) return Meld(uit, QStringLiteral("GEEN LOON"));
        KiesPersoon(hoofd, 0);
        TypRijen(hoofd, {{QStringLiteral("Bouwbedrijf BV"), QString(), QStringLiteral("8000"), QStringLiteral("40000")}}, uit);
        hoofd.Calchoofdform();
        // The second merge of the same template asks to overwrite its letter: yes.
        beantwoorder.antwoord = mr::Yes;
        // The office's letter template.
        QDir().mkpath(hoofd.BrievenMap);
        sjabloon = QDir(hoofd.BrievenMap).filePath(QStringLiteral("Belastbaar inkomen.rtf"));
        QFile f(sjabloon);
        if (!f.open(QIODevice::WriteOnly)) return Meld(uit, QStringLiteral("GEEN SJABLOON"));
        f.write(kSjabloon);
        f.close();
        // From the Bestand menu ...
        QAction* menu = hoofd.findChild<QAction*>(QStringLiteral("axAfdrukSamenvoegenAangever"));
        Meld(uit, QStringLiteral("MENUACTIE %1").arg(menu && menu->isEnabled() ? 1 : 0));
        if (menu) menu->trigger();
        for (int i = 0; i < 20; ++i) Verwerk();
        // ... and from the print dialog's button.
        Druk(Qt::Key_P, Qt::ControlModifier);
        for (int i = 0; i < 20; ++i) Verwerk();
        // Cancelled in the file dialog, nothing opens.
        sjabloon.clear();
        if (menu) menu->trigger();
        for (int i = 0; i < 20; ++i) Verwerk();
        Meld(uit, QStringLiteral("KLAAR"));
        AangifteGewijzigd() = false;
    };
}

// ------------------------------------------------------------ the tests

TEST(Samenvoegroute, DeBriefOpentInDeEditorMetNaamEnInkomen)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const Uitkomst u = Draai(home.path(), QStringLiteral("samenvoegen"));
    ASSERT_TRUE(u.klaar) << Verslag(u);
    EXPECT_EQ(u.code, 0) << Verslag(u);
    EXPECT_TRUE(Foutregels(u.fout).isEmpty()) << Verslag(u);
    EXPECT_NE(Regel(u.uit, QStringLiteral("DOCUMENT ")), QStringLiteral("DOCUMENT 0")) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("MENUACTIE")), QStringLiteral("MENUACTIE 1")) << Verslag(u);
    EXPECT_EQ(Regel(u.uit, QStringLiteral("WIENS ")), QStringLiteral("WIENS Afdruk samenvoegen")) << Verslag(u);
    // The file dialog, opened three times in the letters folder.
    EXPECT_EQ(u.uit.count(QStringLiteral("\nBESTANDSKEUZE Afdrukken teksten met gegevens uit de aangifte Brieven")), 3)
        << Verslag(u);
    // Menu and print dialog each merged the letter; the cancelled choice opened nothing.
    const QStringList brieven = u.uit.split(u'\n').filter(QRegularExpression(QStringLiteral("^EDITOR ")));
    const QString brief = QStringLiteral("EDITOR Beste Jansen, uw belastbaar inkomen is 40.000 euro.");
    EXPECT_EQ(brieven, QStringList({brief, brief})) << Verslag(u);
    EXPECT_TRUE(u.uit.contains(QLatin1String("\nKLAAR"))) << Verslag(u);
    // Ctrl+F3 on the new client's person page, before the person data are
    // complete, is refused with its reason; the road then pages on.
    QStringList meldingen = u.uit.split(u'\n').filter(QRegularExpression(QStringLiteral("^MELDING ")));
    meldingen.removeIf([](const QString& m) { return m.contains(QLatin1String("Vul eerst de persoonsgegevens")); });
    ASSERT_EQ(meldingen.size(), 1) << Verslag(u);
    EXPECT_TRUE(meldingen[0].endsWith(QLatin1String("Jansen 2021 Belastbaar inkomen.rtf bestaat al. Overschrijven ?"))) << Verslag(u);
}

}  // namespace

int main(int argc, char** argv) { return deur::DraaiTestsOfProgramma(argc, argv, Bestuurder, false); }
