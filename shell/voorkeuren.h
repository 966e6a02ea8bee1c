#pragma once

// The personal preferences of the user and the placement of windows, as
// they are read from and written to the settings files, and the rules that
// keep both within the screen.

#include <QString>

class TTavIniFile;

// The screen the program runs on: size in pixels and pixels per inch.
struct TSchermMaten {
    int Breedte = 1024;
    int Hoogte = 768;
    int Ppi = 96;
};

// A value designed at 96 pixels per inch on this screen.
int SchaalNaarScherm(int waarde, const TSchermMaten& scherm);
// The smaller of screen width / 95 and screen height / 71.
int SchermEenheid(const TSchermMaten& scherm);

struct TVoorkeuren {
    int PosX = 0;
    int PosY = 0;
    int Breedte = 1100;
    int Hoogte = 720;
    int FormGrootte = 9;
    int Hintpauze = 100;
    int Afdrukwijze = 0;
    int RssModus = 1;
    int DisplayPathMode = 0;
    QString WindowsState = QStringLiteral("Normaal");
    QString Kleur = QStringLiteral("W");
    QString Font = QStringLiteral("Arial");
    bool AutomatischeOpslag = false;
    bool Hints = true;
    bool EenvoudigValutaSymbool = false;
    bool Overstrikemode = false;
    bool GebruikWord = false;
    bool MetPDF = true;

    bool operator==(const TVoorkeuren&) const = default;
};

// The defaults: a window of 1100 x 720 at 96 pixels per inch, scaled to the
// screen and at most the screen, centred.
TVoorkeuren StandaardVoorkeuren(const TSchermMaten& scherm);
// Reads every key of the record with the record's value as default; a key
// the file lacks keeps the value read before.
void LeesVoorkeuren(TTavIniFile& ini, const QString& sectie, TVoorkeuren& voorkeuren);
// Writes the personal keys (not the placement, which the window keeps).
void SchrijfVoorkeuren(TTavIniFile& ini, const QString& sectie, const TVoorkeuren& voorkeuren);
// The colour letter in capitals, the font size at most the screen unit, the
// window at least the size the font needs and at most the screen, and its
// position such that it stays on the screen.
void BegrensVoorkeuren(TVoorkeuren& voorkeuren, const TSchermMaten& scherm);

// The placement of a window.
struct TVensterPlaatsing {
    bool Maximaal = false;
    int Links = 0;
    int Boven = 0;
    int Breedte = 0;
    int Hoogte = 0;

    bool operator==(const TVensterPlaatsing&) const = default;
};
// The stored placement with the current one as defaults, kept on the screen
// and never smaller than 30 x 30 pixels. A maximised window gets the stored
// position and the screen's size.
TVensterPlaatsing LeesVensterPlaatsing(TTavIniFile& ini, const QString& sectie, const TVensterPlaatsing& huidig,
                                       const TSchermMaten& scherm);
// A maximised window writes only "WindowsState"; raises ETavFout when the
// file cannot be written.
void SchrijfVensterPlaatsing(TTavIniFile& ini, const QString& sectie, const TVensterPlaatsing& plaatsing);

// The message when a settings file cannot be written.
QString SchrijfFoutTekst(const QString& bestandsnaam);

// Whether the running version is lower than the stored one.
bool VersieIsLager(const QString& huidig, const QString& opgeslagen);
QString VersieWaarschuwing();

// Extra width of the form panel for a font size above 9 points.
int ExtraBreedte(int grootte);

// What the preferences dialog shows of a preference, and what its choice
// stores. The news-feed group lists "none", "this program", "all": mode 0
// shows the first item, mode 2 the second, any other the third. The colour
// group lists W, N, G, Z, S; another letter selects none. The path group
// shows display mode 1 or 2 as its first or second item, any other as none.
namespace voorkeurkeuze {
int RssItem(int modus);
int RssModus(int item);
int KleurItem(QChar letter);
// "" for no item (the program keeps its scheme).
QString KleurLetter(int item);
int PadItem(int padWeergave);
}  // namespace voorkeurkeuze

// The window's place and size stored with new preferences: an unchanged
// size keeps the window where it is; another size gives the size's window,
// moved left or up only as far as needed to fit the screen, never past 0.
void ZetVoorkeurVenster(TVoorkeuren& voorkeuren, int huidigeSchaal, const TVensterPlaatsing& huidig,
                        const TSchermMaten& scherm);
