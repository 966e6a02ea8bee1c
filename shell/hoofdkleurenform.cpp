// The main window's colour schemes, font and window scale.

#include "controls/kleurenfontform.h"
#include "controls/kolomwaarden.h"
#include "foundation/formhulp.h"
#include "shell/tavhoofdform.h"
#include "shell/tavsubform.h"

#include <QApplication>
#include <QFontDialog>

namespace {

// The platform's colours as the system scheme takes them.
TSysteemKleuren SysteemKleuren()
{
    const QPalette p = QApplication::palette();
    TSysteemKleuren s;
    s.Venster = VanQKleur(p.color(QPalette::Base));
    s.VensterTekst = VanQKleur(p.color(QPalette::Text));
    s.VensterKader = VanQKleur(p.color(QPalette::Shadow));
    s.KnopVlak = VanQKleur(p.color(QPalette::Button));
    s.KnopLicht = VanQKleur(p.color(QPalette::Light));
    s.KnopSchaduw = VanQKleur(p.color(QPalette::Dark));
    s.GrijsTekst = VanQKleur(p.color(QPalette::Disabled, QPalette::Text));
    // Qt's palette has no role for a title bar, so the highlight colour serves both here and for
    // the selection.
    s.ActieveTitel = VanQKleur(p.color(QPalette::Highlight));
    s.HotLight = VanQKleur(p.color(QPalette::Link));
    s.Selectie = VanQKleur(p.color(QPalette::Highlight));
    s.SelectieTekst = VanQKleur(p.color(QPalette::HighlightedText));
    return s;
}

// Takes its colours from the shared scheme, so BouwKleurSchema must have run first.
void ZetAchtergrond(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, NaarQKleur(KleurSchema().KleurAchtergrond()));
    p.setColor(QPalette::WindowText, NaarQKleur(KleurSchema().KleurTekst));
    w->setPalette(p);
    // Without this a child widget does not paint its own window colour and the parent's shows
    // through.
    w->setAutoFillBackground(true);
}

}  // namespace

bool VulSchermKleurSchema(TKleurSchema& schema, QChar letter, int vergrendeling)
{
    return VulKleurSchema(schema, letter, IsKleurenScherm(), vergrendeling, SysteemKleuren());
}

void TTavHoofdForm::ZetKleurSchema(QChar letter)
{
    if (letter == KleurLetter) return;
    BeginVensterUpdate(this);
    // The guard ends the update on every way out, also when a callback throws.
    struct Einde {
        TTavHoofdForm* h;
        ~Einde() { EindVensterUpdate(h); }
    } einde{this};
    KleurLetter = letter;
    // R is a passing scheme: ProgrammaKleurLetter keeps the letter to go back to.
    if (letter != QLatin1Char('R')) ProgrammaKleurLetter = letter;
    // The scheme is rebuilt before the backgrounds and the callbacks, which would otherwise still
    // find the old colours.
    BouwKleurSchema();
    ZetAchtergrond(this);
    for (TTavSubForm* sf : findChildren<TTavSubForm*>()) ZetAchtergrond(sf);
    if (OnKleurSchemaGewijzigd) OnKleurSchemaGewijzigd();
    if (OnBoomKleurGewijzigd) OnBoomKleurGewijzigd();
    if (ActieveSubForm()) ActieveSubForm()->update();
}

void TTavHoofdForm::BouwKleurSchema()
{
    // Only a true result passes the colours on, by setting the present font again.
    if (VulSchermKleurSchema(KleurSchema(), KleurLetter, Vergrendeling))
        ZetLettertype(font());
}

void TTavHoofdForm::ZetLettertype(const QFont& font)
{
    setFont(font);
    PasOpmaakToeOpVenster(HuidigeSchaal, font.family());
    // Sub forms that are windows of their own get a separate pass; the embedded ones are left to
    // the pass over this window.
    for (TTavSubForm* sf : findChildren<TTavSubForm*>())
        if (sf->isWindow()) PasKleurenEnLettertypeToe(sf, HuidigeSchaal, font.family());
}

void TTavHoofdForm::PasOpmaakToeOpVenster(int grootte, const QString& naam)
{
    PasKleurenEnLettertypeToe(this, grootte, naam);
    const QPair<int, QString> pas{grootte, naam};
    // A repeated pass moves to the end instead of being listed twice: 10, 12, 10 in one font
    // leaves 12, 10. The list stays short and its last entry is the look now in force.
    m_opmaakPassen.removeAll(pas);
    m_opmaakPassen.append(pas);
}

void TTavHoofdForm::PasOpmaakToeOpDeel(QWidget* deel) const
{
    // Replays the passes from old to new, so a part built later ends with the same size and font
    // as the window.
    for (const auto& [grootte, naam] : m_opmaakPassen) PasKleurenEnLettertypeToe(deel, grootte, naam);
}

void TTavHoofdForm::KiesLettertype()
{
    bool ok = false;
    QFont huidig = font();
    huidig.setPointSize(HuidigeSchaal);
    QFont gekozen = QFontDialog::getFont(&ok, huidig, this, QString(), QFontDialog::ScalableFonts);
    if (!ok) return;
    // The size follows the preferences, not the font dialog.
    gekozen.setPointSize(HuidigeSchaal);
    ZetLettertype(gekozen);
    // Only the family is stored here; the size is a preference of its own.
    SchrijfIniTekst(ProgrammaSectie(), QStringLiteral("Font"), gekozen.family());
}

int TTavHoofdForm::PasLettergrootteToe(const TVoorkeuren& voorkeuren)
{
    QWidget* paneel = FormulierPaneel();
    // The old minimum would keep the panel from shrinking to a smaller font size. The guard reads
    // PaneelHoogte on leaving, so the minimum it sets is the height calculated below.
    paneel->setMinimumHeight(0);
    struct Herstel {
        TTavHoofdForm* h;
        QWidget* p;
        ~Herstel() { p->setMinimumHeight(h->PaneelHoogte); }
    } herstel{this, paneel};
    Lettergrootte = voorkeuren.FormGrootte;
    Lettertype = voorkeuren.Font;
    QFont f = font();
    f.setFamily(Lettertype);
    f.setPointSize(Lettergrootte);
    setFont(f);
    PasOpmaakToeOpVenster(Lettergrootte, Lettertype);
    const TSchermMaten scherm = SchermMaten();
    // Size 10 on a screen of 96 pixels per inch gives a width of 740 plus ExtraBreedte and a
    // height of 480.
    PaneelBreedte = ExtraBreedte(Lettergrootte) + SchaalNaarScherm(Lettergrootte * 74, scherm);
    PaneelHoogte = SchaalNaarScherm(Lettergrootte * 48, scherm);
    // A maximised window keeps its size and only has its sub forms placed again; a minimised one
    // gets neither step.
    if (isMaximized()) {
        PlaatsSubForms();
    } else if (!isMinimized()) {
        paneel->resize(PaneelBreedte, PaneelHoogte);
        setGeometry(voorkeuren.PosX, voorkeuren.PosY, voorkeuren.Breedte, voorkeuren.Hoogte);
    }
    HuidigeSchaal = Lettergrootte;
    return Lettergrootte;
}

void TTavHoofdForm::PasBreedteAan()
{
    BezigMetBreedte = true;
    struct Einde {
        bool& b;
        ~Einde() { b = false; }
    } einde{BezigMetBreedte};
    // Widens the window by what the panel lacks: a panel of 700 that needs 740 takes a window from
    // 1000 to 1040.
    resize(width() + PaneelBreedte - FormulierPaneel()->width(), height());
}

void TTavHoofdForm::ZetValutaTeken()
{
    SchermValutaTeken() = EenvoudigValutaSymbool ? QStringLiteral(" ") : QString(QChar(0x20AC));
}

void TTavHoofdForm::ZetGeenEuroTeken(bool aan)
{
    // Leaving early on an unchanged value avoids reloading the active form for nothing. Otherwise
    // the sign is set first, so that the reload shows it.
    if (aan == EenvoudigValutaSymbool) return;
    EenvoudigValutaSymbool = aan;
    ZetValutaTeken();
    HerlaadActieveForm(true);
}

void TTavHoofdForm::ZetOverschrijfModus(bool aan)
{
    if (aan == Overschrijfmodus) return;
    Overschrijfmodus = aan;
    for (TTavSubForm* sf : findChildren<TTavSubForm*>()) ZetGridInstellingRecursief(sf, aan ? 1 : 0);
}

void TTavHoofdForm::ZetMetPDF(bool aan)
{
    // PDF files are written directly: there is no printer driver to install.
    MetPDF = aan;
}
