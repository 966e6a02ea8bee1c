#pragma once

// The print settings: font, heading sizes and styles, margins, rules,
// shading, currency sign, zero handling and the report headings. They are
// kept in section "Printer" of a settings file of their own (".prs") or, when
// the user chooses so in database mode, among the user's settings kept in the
// database. WinPrinterCalc turns them into the engine state before a job.

#include <QString>

#include <functional>

class TTavIniFile;

// The groups of settings a dialog offers; a group that is not offered is not
// written back.
struct TAangebodenGroepen {
    bool Lettertype = true, LinkerM = true, BovenM = true, OnderM = true, Valuta = true, Nul = true,
         KantNaam = true, Nihil = true, Raster = true, LijnSoort = true, LijnOnderGetal = true,
         StandaardGr = true, RapportKoppen = true, Kop1 = true, Kop2 = true, SubKop = true, PaginaKop = true;
};

struct TKopInstelling {
    int Grootte = 10;
    int Vet = 0, Cursief = 0, Onderstreept = 0;
};

struct TAfdrukInstellingen {
    int Wysiwyg = 1;
    QString HetFont = QStringLiteral("Arial");
    int LinkerM = 8, BovenM = 4, OnderM = 4;
    int ValSymAfdruk = 2;
    QString EuroSymbool = QString(QChar(0x20AC));
    QString GuldenSymbool = QString(QChar(0x0192));
    int NulAfdruk = 1;
    int KantNaamErboven = 1;
    int Nihilprint = 1;
    int LijnSoort = 1;
    int LijnOnderGetal = 1;
    int RasterZ = 2;
    int StandaardGr = 10;
    TKopInstelling Kop1{10, 1, 0, 0};
    TKopInstelling Kop2{10, 1, 0, 1};
    TKopInstelling SubKop{12, 1, 1, 0};
    TKopInstelling PaginaKop{10, 0, 1, 0};
    int SubKopRechts = 1;
    int SubKopKapitaal = 0;
    QString defRKopIB;
    QString RKopIB;
    QString RKopVB;
};

// Where the settings live. The main window registers the database store of
// the user's settings and whether it is chosen; without them the settings
// file is used.
struct TAfdrukInstellingenOpslag {
    QString PrinterBestandMap;  // empty: the sub-folder "Afdrukinstellingen" of the settings folder
    QString PrinterBestandNaam = QStringLiteral("printer.prs");
    std::function<bool()> inDatabase;                       // the setting "AfdrukInstellingenInDataBase"
    std::function<TTavIniFile*()> databaseInstellingen;     // the user's settings kept in the database
    TAangebodenGroepen Aangeboden;
};

// The process-wide settings and their store; reset for tests.
TAfdrukInstellingen& AfdrukInstellingen();
TAfdrukInstellingenOpslag& AfdrukInstellingenOpslag();
void HerstelAfdrukInstellingen();

// The settings file: folder and name.
QString PrinterBestand();
bool InstellingenInDatabase();

void ZetStandaardAfdrukInstellingen();
void LeesAfdrukInstellingen(TTavIniFile& ini);
void SchrijfAfdrukInstellingen(TTavIniFile& ini);
void LeesPrinterBestand();
// Reads the settings from the chosen store; an error is shown and the
// settings keep their values.
void WinPrinterLees();
// Writes the settings to the chosen store; an error is shown.
void BewaarAfdrukInstellingen();
// Turns the settings into the engine state (layout, margins, fonts).
void WinPrinterCalc();

// What the main window gives the print-settings dialog; a service that is
// not registered leaves its part of the dialog inert (the folder chooser
// then is the plain folder dialog).
struct TAfdrukInstellingenVensterDiensten {
    // Writes the choice "AfdrukInstellingenInDataBase" into the main settings file.
    std::function<void(bool inDatabase)> zetInDatabase;
    // The main window's folder chooser for the settings key "Afdrukinstellingen":
    // true when a folder was chosen (and stored).
    std::function<bool(QString& map, const QString& titel)> kiesMap;
    // The central network settings file prescribes the folder for all users.
    std::function<bool()> mapVoorAlleGebruikers;
    // Whether the screen shows a currency sign, and switching it off (true) or on.
    std::function<bool()> schermToontValutateken;
    std::function<void(bool geenEuroTeken)> zetGeenEuroTeken;
    // Marks the open return as changed.
    std::function<void()> markeerGewijzigd;
};
TAfdrukInstellingenVensterDiensten& AfdrukInstellingenVensterDiensten();
