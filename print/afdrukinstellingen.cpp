/*
 * Holds the one set of print settings of the process, moves it between memory and its store, and
 * translates it into the engine state for a print job. Reading and writing share two tables that
 * tie a key name to a field and to the group flag deciding whether it is written back.
 * WinPrinterLees and BewaarAfdrukInstellingen pick the database or the settings file and leave the
 * keys to LeesAfdrukInstellingen and SchrijfAfdrukInstellingen. WinPrinterCalc copies the settings
 * in memory to AfdrukStaat, so a changed setting reaches the engine only once it has run again.
 */
#include "print/afdrukinstellingen.h"

#include "foundation/belastingjaar.h"
#include "foundation/bestanden.h"
#include "foundation/errormessage.h"
#include "foundation/getallen.h"
#include "foundation/mappen.h"
#include "foundation/tavfout.h"
#include "foundation/tavinifile.h"
#include "print/afdrukstaat.h"
#include "print/winrtf.h"
#include "print/afdrukuitvoer.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kSectie = QStringLiteral("Printer");

// Built on first use. The report headings are still empty then, because they depend on the tax
// year; ZetStandaardAfdrukInstellingen or a read fills them.
TAfdrukInstellingen& Instellingen()
{
    static TAfdrukInstellingen instellingen;
    return instellingen;
}

TAfdrukInstellingenOpslag& Opslag()
{
    static TAfdrukInstellingenOpslag opslag;
    return opslag;
}

// With tax year 2007 this gives "Toelichting inkomen 2007".
QString StandaardRapportKop() { return QStringLiteral("Toelichting inkomen %1").arg(Belastingjaar().Jaar); }

// The database store when it is chosen and holds (or is to hold) the
// settings; otherwise null and the settings file is used.
TTavIniFile* DatabaseOpslag(bool voorLezen)
{
    // The callback is tested before it is called, since calling an empty std::function throws.
    if (!InstellingenInDatabase() || !Opslag().databaseInstellingen) return nullptr;
    TTavIniFile* ini = Opslag().databaseInstellingen();
    // Reading falls back to the file as long as the database has no "Printer" section. Writing
    // skips this test, so the first save creates the section and later reads find it there. The
    // callers do not delete the returned pointer.
    if (ini && voorLezen && !ini->SectionExists(kSectie)) return nullptr;
    return ini;
}

// The keys of a heading group.
struct TKopSleutels {
    const char* grootte;
    const char* vet;
    const char* cursief;
    const char* onderstreept;
    // Pointers to members let one loop serve all heading groups: s.*k.kop is the heading inside
    // the settings and a.*k.groep its flag among the offered groups.
    TKopInstelling TAfdrukInstellingen::*kop;
    bool TAangebodenGroepen::*groep;
};
const TKopSleutels kKoppen[] = {
    {"Kop1Gr", "Kop1Vet", "Kop1Cursief", "Kop1Onderstreept", &TAfdrukInstellingen::Kop1, &TAangebodenGroepen::Kop1},
    {"Kop2Gr", "Kop2Vet", "Kop2Cursief", "Kop2Onderstreept", &TAfdrukInstellingen::Kop2, &TAangebodenGroepen::Kop2},
    {"SubKopGr", "SubKopVet", "SubKopCursief", "SubKopOnderstreept", &TAfdrukInstellingen::SubKop,
     &TAangebodenGroepen::SubKop},
    {"PaginaKopGr", "PaginaKopVet", "PaginaKopCursief", "PaginaKopOnderstreept", &TAfdrukInstellingen::PaginaKop,
     &TAangebodenGroepen::PaginaKop},
};

// The integer keys outside the heading groups.
struct TGetalSleutel {
    const char* naam;
    int TAfdrukInstellingen::*veld;
    bool TAangebodenGroepen::*groep;  // null: always written
};
// A new integer setting needs just a row here to be both read and written. The two SubKop rows
// share the flag of the heading group SubKop, so they are written or skipped together with its
// size and styles.
const TGetalSleutel kGetallen[] = {
    {"Wysiwyg", &TAfdrukInstellingen::Wysiwyg, nullptr},
    {"LinkerM", &TAfdrukInstellingen::LinkerM, &TAangebodenGroepen::LinkerM},
    {"BovenM", &TAfdrukInstellingen::BovenM, &TAangebodenGroepen::BovenM},
    {"OnderM", &TAfdrukInstellingen::OnderM, &TAangebodenGroepen::OnderM},
    {"ValSymAfdruk", &TAfdrukInstellingen::ValSymAfdruk, &TAangebodenGroepen::Valuta},
    {"NulAfdruk", &TAfdrukInstellingen::NulAfdruk, &TAangebodenGroepen::Nul},
    {"KantNaamErboven", &TAfdrukInstellingen::KantNaamErboven, &TAangebodenGroepen::KantNaam},
    {"Nihilprint", &TAfdrukInstellingen::Nihilprint, &TAangebodenGroepen::Nihil},
    {"LijnSoort", &TAfdrukInstellingen::LijnSoort, &TAangebodenGroepen::LijnSoort},
    {"LijnOnderGetal", &TAfdrukInstellingen::LijnOnderGetal, &TAangebodenGroepen::LijnOnderGetal},
    {"RasterZ", &TAfdrukInstellingen::RasterZ, &TAangebodenGroepen::Raster},
    {"StandaardGr", &TAfdrukInstellingen::StandaardGr, &TAangebodenGroepen::StandaardGr},
    {"SubKopRechts", &TAfdrukInstellingen::SubKopRechts, &TAangebodenGroepen::SubKop},
    {"SubKopKapitaal", &TAfdrukInstellingen::SubKopKapitaal, &TAangebodenGroepen::SubKop},
};

// Any non-zero style number counts as on.
TLettertype Letter(const QString& naam, const TKopInstelling& kop)
{
    return TLettertype{naam, kop.Grootte, kop.Vet != 0, kop.Cursief != 0, kop.Onderstreept != 0};
}

}  // namespace

TAfdrukInstellingen& AfdrukInstellingen() { return Instellingen(); }
TAfdrukInstellingenOpslag& AfdrukInstellingenOpslag() { return Opslag(); }

// The registered callbacks of the store and of the dialog are dropped too, so they have to be
// registered again before the database can be used.
void HerstelAfdrukInstellingen()
{
    Opslag() = TAfdrukInstellingenOpslag{};
    AfdrukInstellingenVensterDiensten() = TAfdrukInstellingenVensterDiensten{};
    ZetStandaardAfdrukInstellingen();
}

// Worked out anew on each call, so a changed folder or name counts from the next read or save.
QString PrinterBestand()
{
    QString map = Opslag().PrinterBestandMap;
    // The sub-folder name is appended without a separator, so the settings folder has to end in
    // one.
    if (map.isEmpty()) map = GeefInstellingenMap() + QStringLiteral("Afdrukinstellingen");
    return QDir(map).filePath(Opslag().PrinterBestandNaam);
}

bool InstellingenInDatabase() { return Opslag().inDatabase && Opslag().inDatabase(); }

void ZetStandaardAfdrukInstellingen()
{
    Instellingen() = TAfdrukInstellingen{};
    Instellingen().defRKopIB = StandaardRapportKop();
    Instellingen().RKopIB = Instellingen().defRKopIB;
}

// Replaces every setting, whatever groups are offered; the group flags matter for writing only.
void LeesAfdrukInstellingen(TTavIniFile& ini)
{
    TAfdrukInstellingen& s = Instellingen();
    // A key that is missing gets the factory default and not the value now in memory, so nothing
    // of an earlier store lingers after a switch.
    const TAfdrukInstellingen standaard = [] {
        TAfdrukInstellingen t;
        t.defRKopIB = StandaardRapportKop();
        return t;
    }();
    for (const TGetalSleutel& g : kGetallen)
        s.*g.veld = ini.ReadInteger(kSectie, QLatin1String(g.naam), standaard.*g.veld);
    for (const TKopSleutels& k : kKoppen) {
        TKopInstelling& kop = s.*k.kop;
        const TKopInstelling& standaardKop = standaard.*k.kop;
        kop.Grootte = ini.ReadInteger(kSectie, QLatin1String(k.grootte), standaardKop.Grootte);
        kop.Vet = ini.ReadInteger(kSectie, QLatin1String(k.vet), standaardKop.Vet);
        kop.Cursief = ini.ReadInteger(kSectie, QLatin1String(k.cursief), standaardKop.Cursief);
        kop.Onderstreept = ini.ReadInteger(kSectie, QLatin1String(k.onderstreept), standaardKop.Onderstreept);
    }
    s.HetFont = ini.ReadString(kSectie, QStringLiteral("HetFont"), standaard.HetFont).left(40);
    s.EuroSymbool = ini.ReadString(kSectie, QStringLiteral("EuroSymbool"), standaard.EuroSymbool);
    s.GuldenSymbool = ini.ReadString(kSectie, QStringLiteral("GuldenSymbool"), standaard.GuldenSymbool);
    s.defRKopIB = ini.ReadString(kSectie, QStringLiteral("defRKopIB"), standaard.defRKopIB).left(40);
    // Relies on defRKopIB having been read just above: without a key of its own, the heading takes
    // the user's default heading, and the one with the tax year only if that is missing as well.
    s.RKopIB = ini.ReadString(kSectie, QStringLiteral("RKopIB"), s.defRKopIB).left(40);
    s.RKopVB = ini.ReadString(kSectie, QStringLiteral("RKopVB"), QString()).left(40);
}

// Keys of a group that is not offered are left untouched in the store, so they keep their earlier
// value.
void SchrijfAfdrukInstellingen(TTavIniFile& ini)
{
    const TAfdrukInstellingen& s = Instellingen();
    const TAangebodenGroepen& a = Opslag().Aangeboden;
    for (const TGetalSleutel& g : kGetallen)
        if (!g.groep || a.*g.groep) ini.WriteInteger(kSectie, QLatin1String(g.naam), s.*g.veld);
    for (const TKopSleutels& k : kKoppen) {
        // The parentheses are needed, because ! binds tighter than .* does.
        if (!(a.*k.groep)) continue;
        const TKopInstelling& kop = s.*k.kop;
        ini.WriteInteger(kSectie, QLatin1String(k.grootte), kop.Grootte);
        ini.WriteInteger(kSectie, QLatin1String(k.vet), kop.Vet);
        ini.WriteInteger(kSectie, QLatin1String(k.cursief), kop.Cursief);
        ini.WriteInteger(kSectie, QLatin1String(k.onderstreept), kop.Onderstreept);
    }
    if (a.Lettertype) ini.WriteString(kSectie, QStringLiteral("HetFont"), s.HetFont);
    if (a.Valuta) {
        ini.WriteString(kSectie, QStringLiteral("EuroSymbool"), s.EuroSymbool);
        ini.WriteString(kSectie, QStringLiteral("GuldenSymbool"), s.GuldenSymbool);
    }
    if (a.RapportKoppen) {
        ini.WriteString(kSectie, QStringLiteral("defRKopIB"), s.defRKopIB);
        ini.WriteString(kSectie, QStringLiteral("RKopIB"), s.RKopIB);
        ini.WriteString(kSectie, QStringLiteral("RKopVB"), s.RKopVB);
    }
}

void LeesPrinterBestand()
{
    const QString bestand = PrinterBestand();
    // A missing file is no error: the defaults then replace whatever was in memory.
    if (!QFileInfo::exists(bestand)) {
        ZetStandaardAfdrukInstellingen();
        return;
    }
    TTavIniFile ini(bestand);
    LeesAfdrukInstellingen(ini);
}

void WinPrinterLees()
{
    // Reading assigns field by field, so a failure halfway would leave a mix of old and new
    // values; this copy undoes that.
    const TAfdrukInstellingen vorige = Instellingen();
    try {
        if (TTavIniFile* ini = DatabaseOpslag(true))
            LeesAfdrukInstellingen(*ini);
        else
            LeesPrinterBestand();
    } catch (const std::exception& e) {
        Instellingen() = vorige;
        ErrorMessage(QStringLiteral("Fout bij inlezen afdrukinstellingen:\r\n") + QString::fromUtf8(e.what()),
                     TMsgDlgType::mtError, mb::OK, false, 0);
    }
}

void BewaarAfdrukInstellingen()
{
    try {
        if (TTavIniFile* ini = DatabaseOpslag(false)) {
            SchrijfAfdrukInstellingen(*ini);
            return;
        }
        const QString bestand = PrinterBestand();
        QString fout;
        // The folder must exist before the file is opened; if it cannot be made, the exception
        // skips the writing.
        if (!EnsureDir(QFileInfo(bestand).absolutePath(), fout)) throw ETavFout(fout);
        TTavIniFile ini(bestand);
        SchrijfAfdrukInstellingen(ini);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij opslag afdrukinstellingen:\r\n") + QString::fromUtf8(e.what()));
    }
}

void WinPrinterCalc()
{
    try {
        if (Instellingen().HetFont.isEmpty()) WinPrinterLees();
        const TAfdrukInstellingen& i = Instellingen();
        TAfdrukStaat& s = AfdrukStaat();

        // In this and the later switches an unknown value leaves the engine state as the previous
        // job had it.
        switch (i.ValSymAfdruk) {
        case 0: s.ValutatekenAfdrukken = false; s.AfdrukValutaTeken = ' '; break;
        case 1: s.ValutatekenAfdrukken = true; s.AfdrukValutaTeken = 'E'; break;
        // 0x80 is the euro sign in Windows-1252.
        case 2: s.ValutatekenAfdrukken = true; s.AfdrukValutaTeken = '\x80'; break;
        default: break;
        }

        // Without MargesGebruiken the user's top and bottom margins are ignored; with it the
        // defaults give 4 and 4 instead of 2 and 0.
        s.Bovenregels = 2;
        s.Onderreserve = 0;
        if (s.MargesGebruiken) {
            s.Bovenregels = i.BovenM;
            s.Onderreserve = i.OnderM;
        }
        // The left margin is a string of 0 to 15 spaces: 8 gives 8, 20 gives 15 and -3 gives none.
        s.Linkermarge = QByteArray(qBound(0, i.LinkerM, 15), ' ');
        s.Wysiwyg = i.Wysiwyg == 1;
        s.NulBlanco = i.NulAfdruk == 0;
        ZetNulWoord(i.Nihilprint != 0 ? QStringLiteral("NIHIL") : QStringLiteral("0"));
        s.HetFont = i.HetFont;
        // Done before the branch for simple printing, so the RTF writer receives the user's
        // settings in both modes.
        WinRtf().ZetInstellingen(i);

        // Simple printing sets fixed rules and one plain 10-point letter for all styles, then
        // returns. The user's shading, line kind and heading styles below are not applied.
        if (s.EenvoudigAfdrukken) {
            s.TotaalStreepTeken = '=';
            s.LijnTeken = '=';
            s.OnderGetalLijn = 1;
            s.ArceerGrijs = 255;
            ControleerVasteLetter();
            for (TLettertype& l : s.Letters) l = TLettertype{s.VasteLetter, 10, false, false, false};
            return;
        }
        s.TotaalStreepTeken = '~';
        switch (i.RasterZ) {
        case 0: s.ArceerGrijs = 255; break;
        case 1: s.ArceerGrijs = 240; break;
        case 2: s.ArceerGrijs = 224; break;
        case 3: s.ArceerGrijs = 192; break;
        default: break;
        }
        switch (i.LijnSoort) {
        case -1:
        case 0: s.LijnTeken = ' '; break;
        case 1: s.LijnTeken = '-'; break;
        case 2: s.LijnTeken = '='; break;
        default: break;
        }
        if (i.LijnOnderGetal >= 0 && i.LijnOnderGetal <= 2) s.OnderGetalLijn = i.LijnOnderGetal;
        s.Letters[lsStandaard] = TLettertype{i.HetFont, i.StandaardGr, false, false, false};
        // The title has no setting of its own: it is bold and two points larger than the
        // sub-heading, so 14 with the default of 12.
        s.Letters[lsTitel] = TLettertype{i.HetFont, i.SubKop.Grootte + 2, true, false, false};
        s.Letters[lsKop1] = Letter(i.HetFont, i.Kop1);
        s.Letters[lsKop2] = Letter(i.HetFont, i.Kop2);
        s.Letters[lsSubKop] = Letter(i.HetFont, i.SubKop);
        s.Letters[lsPaginaKop] = Letter(i.HetFont, i.PaginaKop);
        s.KleinLettertype = false;
        s.SubKopKapitaal = i.SubKopKapitaal != 0;
        s.SubKopRechts = i.SubKopRechts != 0;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout in WinPrinterCalc\n\r") + QString::fromUtf8(e.what()), TMsgDlgType::mtError,
                     mb::OK, false, 0);
    }
}

TAfdrukInstellingenVensterDiensten& AfdrukInstellingenVensterDiensten()
{
    static TAfdrukInstellingenVensterDiensten diensten;
    return diensten;
}
