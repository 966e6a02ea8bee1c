/*
 * Reads, limits and writes the user's preferences and the place of the main window, and converts
 * between stored values and list items. Values read from the ini file start from what the caller
 * already has, so a missing key changes nothing. Sizes follow a grid of 95 by 71 units times
 * FormGrootte, scaled from 96 pixels per inch to the screen. The preferences and the window place
 * use the same section but are written by separate functions, so saving one leaves the keys of the
 * other alone.
 */
#include "shell/voorkeuren.h"

#include "foundation/tavinifile.h"
#include "foundation/tekstfuncties.h"

#include <algorithm>
#include <cstdlib>

namespace {

// a * b / c rounded half away from zero.
int MulDivAf(int a, int b, int c)
{
    // A zero divisor gives -1 instead of a crash, as the Windows function MulDiv does.
    if (c == 0) return -1;
    // Widened to 64 bits before multiplying, since the product of two ints may not fit in an int.
    const long long teller = static_cast<long long>(a) * b;
    long long q = teller / c;
    // Division cuts towards zero, so a remainder of at least half the divisor moves the result one
    // further out: 5 * 1 / 2 gives 2 and becomes 3, -5 * 1 / 2 becomes -3.
    if (std::llabs(teller % c) * 2 >= std::llabs(static_cast<long long>(c))) q += ((teller < 0) != (c < 0)) ? -1 : 1;
    return static_cast<int>(q);
}

QString Kort(const QString& tekst) { return tekst.left(255); }

}  // namespace

// At 96 pixels per inch the value stays as it is; at 144, 1100 becomes 1650.
int SchaalNaarScherm(int waarde, const TSchermMaten& scherm) { return MulDivAf(waarde, scherm.Ppi, 96); }

// The largest unit with which the whole grid fits: 1920 by 1080 gives min(20, 15) = 15.
int SchermEenheid(const TSchermMaten& scherm) { return std::min(scherm.Breedte / 95, scherm.Hoogte / 71); }

TVoorkeuren StandaardVoorkeuren(const TSchermMaten& scherm)
{
    TVoorkeuren v;
    // Wide enough that the navigation tree beside the fixed-width page shows
    // its captions whole with today's screen fonts.
    v.Breedte = std::min(SchaalNaarScherm(1100, scherm), scherm.Breedte);
    v.Hoogte = std::min(SchaalNaarScherm(720, scherm), scherm.Hoogte);
    // Centres the window: 1100 wide on a 1920 screen starts at 410. The size is already cut to the
    // screen.
    v.PosX = std::max(0, (scherm.Breedte - v.Breedte) / 2);
    v.PosY = std::max(0, (scherm.Hoogte - v.Hoogte) / 2);
    return v;
}

void LeesVoorkeuren(TTavIniFile& ini, const QString& sectie, TVoorkeuren& v)
{
    // The field's present value is also the default, so v must be filled beforehand, for instance
    // by StandaardVoorkeuren.
    auto getal = [&](const char* sleutel, int& veld) { veld = ini.ReadInteger(sectie, QString::fromLatin1(sleutel), veld); };
    auto tekst = [&](const char* sleutel, QString& veld) {
        veld = Kort(ini.ReadString(sectie, QString::fromLatin1(sleutel), veld));
    };
    auto vlag = [&](const char* sleutel, bool& veld) { veld = ini.ReadBool(sectie, QString::fromLatin1(sleutel), veld); };
    getal("PosX", v.PosX);
    getal("PosY", v.PosY);
    getal("Breedte", v.Breedte);
    getal("Hoogte", v.Hoogte);
    getal("FormGrootte", v.FormGrootte);
    getal("Hintpauze", v.Hintpauze);
    getal("Afdrukwijze", v.Afdrukwijze);
    getal("RSS Productservice mode", v.RssModus);
    getal("DisplayPathMode", v.DisplayPathMode);
    tekst("WindowsState", v.WindowsState);
    tekst("Kleur", v.Kleur);
    tekst("Font", v.Font);
    vlag("Automatische_opslag", v.AutomatischeOpslag);
    vlag("Hints", v.Hints);
    vlag("GebruikEenvoudigValutaSymbool", v.EenvoudigValutaSymbool);
    vlag("Overstrikemode", v.Overstrikemode);
    vlag("GebruikWord", v.GebruikWord);
    vlag("MetPDF", v.MetPDF);
}

void SchrijfVoorkeuren(TTavIniFile& ini, const QString& sectie, const TVoorkeuren& v)
{
    // PosX, PosY, Breedte, Hoogte and WindowsState are read by LeesVoorkeuren but not written
    // here; SchrijfVensterPlaatsing does that.
    ini.WriteInteger(sectie, QStringLiteral("FormGrootte"), v.FormGrootte);
    ini.WriteString(sectie, QStringLiteral("Kleur"), v.Kleur);
    ini.WriteString(sectie, QStringLiteral("Font"), v.Font);
    ini.WriteInteger(sectie, QStringLiteral("Hintpauze"), v.Hintpauze);
    ini.WriteInteger(sectie, QStringLiteral("Afdrukwijze"), v.Afdrukwijze);
    ini.WriteInteger(sectie, QStringLiteral("RSS Productservice mode"), v.RssModus);
    ini.WriteInteger(sectie, QStringLiteral("DisplayPathMode"), v.DisplayPathMode);
    ini.WriteBool(sectie, QStringLiteral("Automatische_opslag"), v.AutomatischeOpslag);
    ini.WriteBool(sectie, QStringLiteral("Hints"), v.Hints);
    ini.WriteBool(sectie, QStringLiteral("GebruikWord"), v.GebruikWord);
    ini.WriteBool(sectie, QStringLiteral("MetPDF"), v.MetPDF);
    ini.WriteBool(sectie, QStringLiteral("GebruikEenvoudigValutaSymbool"), v.EenvoudigValutaSymbool);
    ini.WriteBool(sectie, QStringLiteral("Overstrikemode"), v.Overstrikemode);
}

void BegrensVoorkeuren(TVoorkeuren& v, const TSchermMaten& scherm)
{
    v.Kleur = v.Kleur.toUpper();
    // The order matters: the unit sets the minimum size, and the size sets the room for the
    // position. On 1920 by 1080 at 96 pixels per inch, unit 20 becomes 15, width 1100 is raised to
    // 1425 and PosX 800 drops to 495. Where minimum and screen conflict, the screen wins.
    v.FormGrootte = std::min(v.FormGrootte, SchermEenheid(scherm));
    v.Breedte = std::min(std::max(v.Breedte, SchaalNaarScherm(v.FormGrootte * 95, scherm)), scherm.Breedte);
    v.Hoogte = std::min(std::max(v.Hoogte, SchaalNaarScherm(v.FormGrootte * 71, scherm)), scherm.Hoogte);
    v.PosX = std::max(0, std::min(v.PosX, std::max(0, scherm.Breedte - v.Breedte)));
    v.PosY = std::max(0, std::min(v.PosY, std::max(0, scherm.Hoogte - v.Hoogte)));
}

TVensterPlaatsing LeesVensterPlaatsing(TTavIniFile& ini, const QString& sectie, const TVensterPlaatsing& huidig,
                                       const TSchermMaten& scherm)
{
    TVensterPlaatsing p = huidig;
    const QString staat = ini.ReadString(sectie, QStringLiteral("WindowsState"), QStringLiteral("Normaal"));
    p.Breedte = ini.ReadInteger(sectie, QStringLiteral("Breedte"), huidig.Breedte);
    p.Hoogte = ini.ReadInteger(sectie, QStringLiteral("Hoogte"), huidig.Hoogte);
    p.Links = ini.ReadInteger(sectie, QStringLiteral("PosX"), huidig.Links);
    p.Boven = ini.ReadInteger(sectie, QStringLiteral("PosY"), huidig.Boven);
    // The size is limited first because the position depends on it: width 1200 on a 1920 screen
    // brings Links 1000 back to 720. The outer max makes 30 the smallest size in every case.
    p.Breedte = std::max(std::min(p.Breedte, scherm.Breedte), 30);
    p.Hoogte = std::max(std::min(p.Hoogte, scherm.Hoogte), 30);
    p.Links = std::max(std::min(p.Links, scherm.Breedte - p.Breedte), 0);
    p.Boven = std::max(std::min(p.Boven, scherm.Hoogte - p.Hoogte), 0);
    // Any text other than Maximaal, in upper or lower case, means a normal window.
    p.Maximaal = staat.compare(QLatin1String("Maximaal"), Qt::CaseInsensitive) == 0;
    if (p.Maximaal) {
        p.Breedte = scherm.Breedte;
        p.Hoogte = scherm.Hoogte;
    }
    return p;
}

void SchrijfVensterPlaatsing(TTavIniFile& ini, const QString& sectie, const TVensterPlaatsing& p)
{
    if (p.Maximaal) {
        // Only the state is written, so the file keeps the size and position of the last normal
        // window.
        ini.WriteString(sectie, QStringLiteral("WindowsState"), QStringLiteral("Maximaal"));
        return;
    }
    ini.WriteString(sectie, QStringLiteral("WindowsState"), QStringLiteral("Normaal"));
    ini.WriteInteger(sectie, QStringLiteral("Breedte"), p.Breedte);
    ini.WriteInteger(sectie, QStringLiteral("Hoogte"), p.Hoogte);
    ini.WriteInteger(sectie, QStringLiteral("PosX"), p.Links);
    ini.WriteInteger(sectie, QStringLiteral("PosY"), p.Boven);
}

QString SchrijfFoutTekst(const QString& bestandsnaam)
{
    return QStringLiteral("Fout bij schrijven naar ") + bestandsnaam + QStringLiteral("\n\r") +
           QStringLiteral("Is het bestand soms Alleen-lezen (Read-only)?");
}

bool VersieIsLager(const QString& huidig, const QString& opgeslagen)
{
    if (huidig == opgeslagen) return false;
    const QString a = NormaliseerVersie(huidig + QStringLiteral("..."));
    const QString b = NormaliseerVersie(opgeslagen + QStringLiteral("..."));
    // The running version comes first, so a negative result means that it is the older one.
    return VergelijkVersies(a, b) < 0;
}

QString VersieWaarschuwing()
{
    return QStringLiteral(
        "Het versienummer is lager dan dat van de laatst gebruikte of \r\n"
        "geïnstalleerde versie van dit programma. \r\n\r\n"
        "Controleer of het programmabestand  niet twee keer op deze \r\n"
        "computer voorkomt, bijvoorbeeld doordat de gebruikte \r\n"
        "snelkoppeling geen echte snelkoppeling is maar een kopie van \r\n"
        "het programmabestand.  ");
}

// Sixteen extra for each step above 9: size 10 gives 16, size 12 gives 48.
int ExtraBreedte(int grootte) { return grootte <= 9 ? 0 : (grootte - 9) * 16; }

namespace voorkeurkeuze {

namespace {
const QString KleurLetters = QStringLiteral("WNGZS");
}

// Modes 1 and 2 trade places in the list: mode 2 is item 1 and mode 1 is item 2. An unknown mode
// also lands on item 2 and so comes back from RssModus as 1.
int RssItem(int modus) { return modus == 0 ? 0 : modus == 2 ? 1 : 2; }
int RssModus(int item) { return item == 0 ? 0 : item == 1 ? 2 : 1; }
// The item is the letter's place in KleurLetters: g gives 2, an unlisted letter -1, which
// KleurLetter turns into an empty string.
int KleurItem(QChar letter) { return static_cast<int>(KleurLetters.indexOf(letter.toUpper())); }
QString KleurLetter(int item) { return item >= 0 && item < KleurLetters.size() ? QString(KleurLetters.at(item)) : QString(); }
int PadItem(int padWeergave) { return padWeergave == 1 ? 0 : padWeergave == 2 ? 1 : -1; }

}  // namespace voorkeurkeuze

void ZetVoorkeurVenster(TVoorkeuren& v, int huidigeSchaal, const TVensterPlaatsing& huidig, const TSchermMaten& scherm)
{
    v.WindowsState = huidig.Maximaal ? QStringLiteral("Maximaal") : QStringLiteral("Normaal");
    // With an unchanged scale the window's actual place is kept. Otherwise the size follows from
    // the new unit, 12 giving 1140 by 852 at 96 pixels per inch, and the window moves left or up
    // only as far as it needs to fit.
    if (v.FormGrootte == huidigeSchaal) {
        v.PosX = huidig.Links;
        v.PosY = huidig.Boven;
        v.Breedte = huidig.Breedte;
        v.Hoogte = huidig.Hoogte;
        return;
    }
    v.Breedte = SchaalNaarScherm(v.FormGrootte * 95, scherm);
    v.Hoogte = SchaalNaarScherm(v.FormGrootte * 71, scherm);
    v.PosX = std::min(huidig.Links, std::max(0, scherm.Breedte - v.Breedte));
    v.PosY = std::min(huidig.Boven, std::max(0, scherm.Hoogte - v.Hoogte));
}
