/*
 * Carries out the numbered schema steps that bring an existing database up to date. A caller names
 * a step, the step table supplies its work, and that work adds columns, makes tables, fills code
 * tables and lays keys, with two constant lists feeding the plain steps. Helpers report failure by
 * answering false, which cuts off the rest of a step; an ETavFout is either shown here with the
 * step's own text or passed on to the caller. Later steps build on earlier ones, so they must run
 * in rising order: step 18 makes a key of BECONnr, a column that step 3 adds.
 */
#include "database/upgradestappen.h"

#include "database/aanslagen.h"
#include "database/verzendinfo.h"
#include "database/beheerderrechten.h"
#include "database/codetabellen.h"
#include "database/datamodule.h"
#include "database/datumwaarden.h"
#include "database/documenten.h"
#include "database/klanten.h"
#include "database/onderhoud.h"
#include "database/rijhulp.h"
#include "database/schemadefinitie.h"
#include "database/schemaoperaties.h"
#include "database/schemawijziging.h"
#include "database/sqlbuilders.h"
#include "database/sqldialect.h"
#include "database/sqlexecutors.h"
#include "database/tabelaanmaak.h"
#include "database/tavdataset.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "foundation/voortgangdiensten.h"

#include <QDateTime>

#include <functional>
#include <utility>
#include <vector>

namespace {

using K = TKolomSoort;

// Step, table, column, kind and length, the length being 0 for kinds other than Tekst. Within a
// step the columns are added in this order. A new entry has effect only if its step calls Kolommen
// for that table: steps that name their tables, such as 46, 55, 58 and 61, pass over an entry for
// a table they do not name. The four TavSBAstatus entries ending in true are asked for as NOT
// NULL; they go into a table that the same step makes just before.
constexpr TStapKolom kKolommen[] = {
    {1, "TavUitSchatVelden", "Flag", K::Int, 0},
    {2, "TavKantoren", "InleverSchema", K::Blob, 0},
    {3, "TavEkaStatus", "Flag", K::Int, 0},
    {3, "TavEkaStatus", "BECONnr", K::Tekst, 10},
    {3, "TavEkaStatus", "ProcesStatus", K::Int, 0},
    {3, "TavEkaStatus", "Proces", K::Int, 0},
    {3, "TavEkaStatus", "DatumBESANN", K::Datum, 0},
    {3, "TavDatabaseInfo", "Instellingen", K::Blob, 0},
    {4, "TavKantoren", "EKAblobTabel", K::Tekst, 50},
    {5, "TavEkaStatus", "Toestemming", K::Tekst, 1},
    {7, "TavEKA", "Flag", K::Int, 0},
    {7, "TavEKA", "DatumInvoer", K::Datum, 0},
    {8, "TavEKA", "Status", K::Int, 0},
    {8, "TavEKA", "Trefnaam", K::Tekst, 50},
    {8, "TavEKA", "UitersteBetDtm", K::Tekst, 255},
    {8, "TavEkaStatus", "OrigineelBestNr", K::Int, 0},
    {9, "TavAanslagen", "Aanslagnummer", K::Tekst, 20},
    {9, "TavAanslagen", "Belastbaar2", K::Int, 0},
    {9, "TavAanslagen", "Belasting2", K::Int, 0},
    {9, "TavAanslagen", "Belastbaar3", K::Int, 0},
    {9, "TavAanslagen", "Belasting3", K::Int, 0},
    {9, "TavAanslagen", "HeffingsKortingen", K::Int, 0},
    {9, "TavAanslagen", "HeffingsRente", K::Int, 0},
    {9, "TavAanslagen", "Boetes", K::Int, 0},
    {9, "TavAanslagen", "Betaald", K::Int, 0},
    {9, "TavAanslagen", "Flag", K::Int, 0},
    {11, "TavBedrijven", "BetaaltVPB", K::Bool, 0},
    {11, "TavBedrijven", "BetaaltBTW", K::Bool, 0},
    {11, "TavBedrijven", "BetaaltLB", K::Bool, 0},
    {11, "TavKlanten", "DatumKlantTot", K::Datum, 0},
    {14, "TavUitSchatVelden", "RecordInBatchJN", K::Tekst, 1},
    {14, "TavEkaStatus", "RecordInBatchJN", K::Tekst, 1},
    {17, "TavUitSchatVelden", "AangiBijKlant", K::Datum, 0},
    {17, "TavUitSchatVelden", "TerugkopUit", K::Datum, 0},
    {17, "TavUitSchatVelden", "GegsOntvKlant", K::Datum, 0},
    {17, "TavUitSchatVelden", "TerugKopSchat", K::Datum, 0},
    {17, "TavUitSchatVelden", "BezwaarIn", K::Datum, 0},
    {17, "TavUitSchatVelden", "BeroepIn", K::Datum, 0},
    {17, "TavUitSchatVelden", "InCassatie", K::Datum, 0},
    {19, "TavAdvQuery", "GridKolommen", K::Blob, 0},
    {26, "TavAanslagen", "WijktAf", K::Int, 0},
    {27, "TavUitSchatVelden", "OpmerkingUS", K::Tekst, 150},
    {29, "TavAanslagen", "Toelichting", K::Tekst, 255},
    {31, "TavUitSchatVelden", "OpmerkingUSJaarAfh", K::Tekst, 150},
    {32, "TavKantorenJaren", "UitstelXMLVolgNr", K::Int, 0},
    {32, "TavKantorenJaren", "UitstelXMLDatum", K::Datum, 0},
    {32, "TavKantorenJaren", "AanPostenXMLVolgNr", K::Int, 0},
    {32, "TavKantorenJaren", "AanPostenXMLDatum", K::Datum, 0},
    {32, "TavKantorenJaren", "IbSO_XMLVolgNr", K::Int, 0},
    {32, "TavKantorenJaren", "IbSO_XMLDatum", K::Datum, 0},
    {32, "TavKantorenJaren", "VpbSchat_XMLVolgNr", K::Int, 0},
    {32, "TavKantorenJaren", "VpbSchat_XMLDatum", K::Datum, 0},
    {33, "TavUitSchatVelden", "Assistent2ID", K::Int, 0},
    {34, "TavKantoren", "RvxID", K::Int, 0},
    {35, "TavUitSchatVelden", "SchattingMsgId", K::Tekst, 50},
    {35, "TavUitSchatVelden", "VaVtMsgIdVol", K::Tekst, 50},
    {35, "TavUitSchatVelden", "VaVtStatusVol", K::Int, 0},
    {35, "TavUitSchatVelden", "VaVtVerzondenOpVol", K::Datum, 0},
    {35, "TavUitSchatVelden", "VaVtAangOfEchtVol", K::Int, 0},
    {35, "TavUitSchatVelden", "VaVtPartnerIDVol", K::Int, 0},
    {35, "TavKantorenJaren", "EKAbest_VolgNr", K::Int, 0},
    {35, "TavKantoren", "BSNofFiConsulent", K::Tekst, 9},
    {36, "TavVerzendInfo", "BijwerkenNodig", K::Bool, 0},
    {36, "TavRvxDispMode", "DatumMutatie", K::Datum, 0},
    {40, "TavUitSchatVelden", "VaVtMsgIdNu", K::Tekst, 50},
    {40, "TavUitSchatVelden", "VaVtStatusNu", K::Int, 0},
    {40, "TavUitSchatVelden", "VaVtVerzondenOpNu", K::Datum, 0},
    {40, "TavUitSchatVelden", "VaVtAangOfEchtNu", K::Int, 0},
    {40, "TavUitSchatVelden", "VaVtPartnerIDNu", K::Int, 0},
    {40, "TavUitSchatVelden", "VaVtGevuldNu", K::Int, 0},
    {40, "TavUitSchatVelden", "VaVtGevuldVol", K::Int, 0},
    {40, "TavUitSchatVelden", "VaVtFoutNu", K::Tekst, 50},
    {40, "TavUitSchatVelden", "VaVtFoutVol", K::Tekst, 50},
    {40, "TavVerzendInfo", "ServerResponse", K::Tekst, 255},
    {43, "TavUitSchatVelden", "AanwijsPost", K::Tekst, 1},
    {44, "TavEkaStatus", "BerichtGUID", K::Tekst, 50},
    {45, "TavKlantenDocumenten", "Kenmerk", K::Tekst, 3},
    {46, "TavOpvraag", "DatumDeadline", K::Datum, 0},
    {46, "TavOpvraag", "GebruikerID", K::Int, 0},
    {46, "TavUitSchatVelden", "BiljetType", K::Int, 0},
    {46, "TavUitSchatVelden", "InUitstelZichtbaar", K::Tekst, 1},
    {46, "TavVerzendInfo", "KlantID", K::Int, 0},
    {46, "TavVerzendInfo", "GebruikerID", K::Int, 0},
    {46, "TavGebruikers", "Email", K::Tekst, 255},
    {46, "TavGebruikers", "Manager1ID", K::Int, 0},
    {46, "TavGebruikers", "Manager2ID", K::Int, 0},
    {46, "TavGebruikers", "FunctieCode", K::Int, 0},
    {47, "TavKlanten", "DatumKlantSinds", K::Datum, 0},
    {47, "TavKlanten", "VolMachtOntvangen", K::Datum, 0},
    {47, "TavGebruikers", "BijwerkenNodig", K::Bool, 0},
    {48, "TavInspecties", "PostPlaats", K::Tekst, 25},
    {49, "TavUitSchatVelden", "InBeconRegeling", K::Tekst, 1},
    {49, "TavUitSchatVelden", "BijzInciUitstel", K::Tekst, 1},
    {50, "TavCertificaten", "FingerPrintSHA1", K::Tekst, 255},
    {50, "TavCertificaten", "KeyLength", K::Int, 0},
    {50, "TavAanslagen", "BelastbaarBedragExt", K::Geld, 0},
    {50, "TavAanslagen", "BelastingExt", K::Geld, 0},
    {50, "TavAanslagen", "AangifteID", K::Int, 0},
    {51, "TavUitSchatVelden", "InToeslagZichtbaar", K::Tekst, 1},
    {51, "TavUitSchatVelden", "ZorgToeslagSitu", K::Tekst, 4},
    {51, "TavUitSchatVelden", "HuurToeslagSitu", K::Tekst, 4},
    {51, "TavUitSchatVelden", "KindOpvangSitu", K::Tekst, 4},
    {51, "TavUitSchatVelden", "KindBudgetSitu", K::Tekst, 4},
    {51, "TavUitSchatVelden", "VerborgenPersoon", K::Tekst, 1},
    {51, "TavInspecties", "BezoekPlaats", K::Tekst, 25},
    {52, "TavKantoren", "BSNvoorToeslagen", K::Tekst, 9},
    {53, "TavKlanten", "SpecialFilter", K::Tekst, 1},
    {53, "TavUitSchatVelden", "UitGevraagdDoor", K::Int, 0},
    {53, "TavUitSchatVelden", "VaVerzondenDoor", K::Int, 0},
    {53, "TavUitSchatVelden", "OpParkeerLijst", K::Tekst, 1},
    {53, "TavGebruikers", "GebrVoorvoegsels", K::Tekst, 80},
    {53, "TavGebruikers", "GebrTussenvoegsels", K::Tekst, 20},
    {53, "TavGebruikers", "GebrAchternaam", K::Tekst, 80},
    {53, "TavRVX", "OTPcertID", K::Int, 0},
    {53, "TavCertificaten", "IssuedTo", K::Tekst, 255},
    {53, "TavCertificaten", "IssuedBy", K::Tekst, 255},
    {53, "TavCertificaten", "SerialNumber", K::Tekst, 255},
    {53, "TavCertificaten", "IdentNummer", K::Tekst, 255},
    {53, "TavKantoren", "HandelsRegisterNummer", K::Tekst, 25},
    {54, "TavUitSchatVelden", "XtraJaar", K::Tekst, 1},
    {55, "TavVerzendInfo", "BankUploadedOp", K::Datum, 0},
    {55, "TavEKA", "BerichtSoort", K::Int, 0},
    {55, "TavEKA", "IsSBA", K::Bool, 0},
    {55, "TavEKA", "VolgNummer", K::Int, 0},
    {55, "TavEKA", "Periode", K::Int, 0},
    {55, "TavSBAstatus", "Flag", K::Int, 0, true},
    {55, "TavSBAstatus", "MachtigingOpvragenOp", K::Datum, 0},
    {55, "TavSBAstatus", "Foutmelding", K::Tekst, 255},
    {55, "TavSBAstatus", "SBAsNIETophalen", K::Bool, 0, true},
    {55, "TavSBAstatus", "DatumMutatie", K::Datum, 0, true},
    {55, "TavSBAstatus", "MuMaStatus", K::Int, 0, true},
    {56, "TavKantoren", "KoepelOrganisatie", K::Tekst, 255},
    {56, "TavPersonen", "DatumOverlijden", K::Datum, 0},
    {57, "TavSBAstatus", "Toestemming", K::Tekst, 1},
    {57, "TavUitSchatVelden", "Aang1eXVerzon", K::Datum, 0},
    {57, "TavUitSchatVelden", "BlokRegJN", K::Tekst, 1},
    {57, "TavUitSchatVelden", "C_VoorVA", K::Tekst, 1},
    {57, "TavUitExtraJaar", "Aang1eXVerzon", K::Datum, 0},
    {57, "TavUitExtraJaar", "BlokRegJN", K::Tekst, 1},
    {57, "TavUitExtraJaar", "C_VoorVA", K::Tekst, 1},
    {58, "TavKlanten", "KlantGUID", K::Tekst, 40},
    {58, "TavSubBedrijven", "SubKlantGUID", K::Tekst, 40},
    {58, "TavBedrijven", "BTWHoofdBdrGUID", K::Tekst, 40},
    {58, "TavKantoren", "VexilorTenant", K::Tekst, 40},
    {58, "TavOntvangstInfo", "MigratieStatus", K::Int, 0},
    {59, "TavAanslagen", "Tariefaanpassing", K::Int, 0},
    {59, "TavAanslagen", "AftrekEldersBlst", K::Int, 0},
    {59, "TavPersonen", "Voornaam", K::Tekst, 80},
    {59, "TavEKA", "OntvangstInfoID", K::Int, 0},
    {60, "TavPersonen", "Voorvoegsels_A", K::Tekst, 80},
    {60, "TavPersonen", "Tussenvoegsels_A", K::Tekst, 20},
    {60, "TavPersonen", "Achternaam_A", K::Tekst, 80},
    {60, "TavBedrijven", "Bedrijfsnaam_A", K::Tekst, 255},
    {60, "TavSubBedrijven", "Bedrijfsnaam_A", K::Tekst, 255},
    {60, "TavKantoren", "Kantoornaam_A", K::Tekst, 255},
    {61, "TavKantorenJaren", "InleverschemaSBU", K::Blob, 0},
    {61, "TavKantorenJaren", "InleverWaaarschuwingSBU", K::Blob, 0},
    {61, "TavKantorenJaren", "TerugkoppelingUitstel", K::Blob, 0},
    {61, "TavKantorenJaren", "Waarschuwingen", K::Blob, 0},
    {61, "TavKantorenJaren", "DatumInleverschema", K::Datum, 0},
    {61, "TavKantorenJaren", "DatumInleverWaarschuwing", K::Datum, 0},
    {61, "TavKantorenJaren", "DatumServiceBerichtUitstel", K::Datum, 0},
    {61, "TavKantorenJaren", "WhatsNew", K::Int, 0},
    {61, "TavUitSchatVelden", "DatumOntvangst", K::Datum, 0},
    {61, "TavUitSchatVelden", "Waarschuwingen", K::Int, 0},
    {61, "TavUitSchatVelden", "StatusOmsch", K::Tekst, 255},
    {61, "TavUitSchatVelden", "AanwijsStatus", K::Int, 0},
    {61, "TavUitExtraJaar", "DatumOntvangst", K::Datum, 0},
    {61, "TavUitExtraJaar", "Waarschuwingen", K::Int, 0},
    {61, "TavUitExtraJaar", "StatusOmsch", K::Tekst, 255},
    {61, "TavUitExtraJaar", "AanwijsStatus", K::Int, 0},
    {62, "TavUitSchatVelden", "Motivering", K::Tekst, 255},
    {62, "TavUitExtraJaar", "Motivering", K::Tekst, 255},
};

// Tables per step, made in this order. Step 23 does not walk this list: UpdateTavTaken makes its
// three tables by name, because the task codes must be filled in between, so a table added here
// under 23 must be added there too. TavTaakCode stands under both 20 and 23.
constexpr TStapTabel kTabellen[] = {
    {6, "TavAdvQuery"},
    {16, "TavKantorenJaren"},
    {20, "TavTaakCode"},
    {20, "TavStatusCode"},
    {20, "TavPeriode"},
    {20, "TavAangifte"},
    {20, "TavStatusRegel"},
    {23, "TavTaakCode"},
    {23, "TavTaken"},
    {23, "TavOpvraag"},
    {24, "TavConversie"},
    {30, "TavAanslagCode"},
    {34, "TavCertificaten"},
    {34, "TavRVX"},
    {34, "TavVerzendInfo"},
    {34, "TavOntvangstInfo"},
    {34, "TavRvxDispMode"},
    {35, "TavSubBedrijven"},
    {37, "TavKlantenGebruikers"},
    {41, "TavSubDocumenten"},
    {46, "TavFunctieCode"},
    {47, "TavNotitie"},
    {47, "TavAantekening"},
    {48, "TavBtwJaar"},
    {50, "TavBezwaarBeroepCode"},
    {50, "TavBezwaar"},
    {50, "TavFoutMeldingen"},
    {50, "TavBelastingMiddel"},
    {54, "TavUitExtraJaar"},
    {55, "TavSBAstatus"},
    {58, "TavMigratie"},
};

const QString kAangifte = QStringLiteral("TavAangifte");

// Adds the missing columns of a step (of one table, or of all its tables) in
// the order of the list; false at the first add that failed.
bool Kolommen(TTavDataModule& dm, int stap, const char* tabel = nullptr)
{
    // The whole list is walked for one step. A step or table without entries adds nothing and
    // still answers true, so a misspelt table name passes unnoticed.
    for (const TStapKolom& k : kKolommen) {
        if (k.stap != stap || (tabel != nullptr && qstrcmp(k.tabel, tabel) != 0))
            continue;
        // Nullability is written out in the type text for both cases, so the result does not hang
        // on a database's default. A Tekst column of length 10 without the mark becomes its type
        // text followed by " NULL".
        const QString type = KolomTypeTekst(k.soort, k.lengte) +
                             (k.nietNull ? QStringLiteral(" NOT NULL") : QStringLiteral(" NULL"));
        // Columns added before the failing one stay; nothing is undone here.
        if (!VoegVeldToe(dm, QLatin1String(k.tabel), QLatin1String(k.kolom), type))
            return false;
    }
    return true;
}

// The create routine of a table, with its grant; it reports its own failure.
bool Maak(TTavDataModule& dm, const QString& tabel)
{
    // The extra-year table has the same columns as TavUitSchatVelden and comes from the
    // client-year routine instead of the catalogue, so this test must stay ahead of the lookup.
    if (tabel == QLatin1String("TavUitExtraJaar"))
        return MaakKlantJaarTabel(dm, true, tabel);
    const TTabelDef* def = ZoekTabelDef(tabel);
    // An unknown name is a mistake in the lists, not in the database, so it raises instead of
    // answering false. Whether the user sees it with a step text depends on the step that called.
    if (def == nullptr)
        throw ETavFout(QStringLiteral("Onbekende tabel ") + tabel);
    return MaakCatalogusTabel(dm, *def, true, tabel);
}

// The tables of a step, in the order of the list.
bool Tabellen(TTavDataModule& dm, int stap)
{
    // The step number is tested first, so Maak runs only for tables of this step; the first one
    // that fails ends the loop and leaves the later ones unmade.
    for (const TStapTabel& t : kTabellen)
        if (t.stap == stap && !Maak(dm, QLatin1String(t.tabel)))
            return false;
    return true;
}

// Runs a part of a step with its own failure text: an exception is reported
// with that text and answers false.
bool Deel(const QString& foutTekst, TMsgDlgType soort, const std::function<bool()>& werk)
{
    // Only ETavFout is caught; other exceptions pass through. A plain false from the work is
    // handed on without a message, since the helpers that answer false are expected to have
    // reported it. The false also ends the && chains in which the parts are strung together.
    try {
        return werk();
    } catch (const ETavFout& e) {
        ErrorMessage(foutTekst + e.Melding(), soort, mb::OK, false, 0);
        return false;
    }
}

// The document kinds the steps register, each with the step that brings it.
struct TVasteSoort {
    // A step number here takes effect only if that step calls RegistreerSoorten; steps 4, 34, 46,
    // 51 and 58 do.
    int stap;
    const char* code;
    const char* toepassing;
    const char* omschrijving;
    const char* extentie;
};

// The texts are UTF-8, as in "Kopiën", so they must be turned into QString with fromUtf8; reading
// them as Latin-1 would garble such letters. XML-bestand is listed under both 34 and 46, so a run
// over the full list hands it over twice.
constexpr TVasteSoort kVasteSoorten[] = {
    {4, "EKA", "Dorlin", "Elektronische Kopiën van Aanslagen", "RTF"},
    {34, "XML-bestand", "", "eXtended Markup Language", "XML"},
    {46, "RTF-tekst", "Word", "Tekst met opmaak", "RTF"},
    {46, "PDF_tekst", "Adobe", "Tekstdocument", "PDF"},
    {46, "XML-bestand", "", "eXtended Markup Language", "XML"},
    {46, "XBRL-bestand", "", "eXtensible Business Reporting Language", "XBRL"},
    {46, "EDI-bestand", "", "Electronic Data Interchange", "EDI"},
    {46, "DELETED", "", "(document is verwijderd)", ""},
    {51, "HTML-bestand", "", "Webpagina", "HTML"},
    {51, "Excel-document", "Excel", "Spreadsheet", "XLS"},
    {51, "PowerPoint-document", "Powerpoint", "Presentatie", "PPT"},
    {58, "Migratie-document", "VEXILOR", "Migratie", "smf"},
};

// Registers the document kinds of step `stap`; 0: all of them.
void RegistreerSoorten(TTavDataModule& dm, int stap)
{
    // Step 0 has no entries of its own, which leaves that number free to mean the full list.
    for (const TVasteSoort& s : kVasteSoorten)
        if (stap == 0 || s.stap == stap)
            RegistreerSoortDocument(dm, QString::fromUtf8(s.code), QString::fromUtf8(s.toepassing),
                                    QString::fromUtf8(s.omschrijving), QString(), QString::fromUtf8(s.extentie));
}

bool Sql(TTavDataModule& dm, const QString& sql) { return dm.ExecSQL(sql, true); }

// ---- step 18 ----

bool NieuwePrimaryKeyEkaStatus(TTavDataModule& dm)
{
    const QString t = QStringLiteral("TavEkaStatus");
    // BECONnr came in step 3 as a nullable column, and a primary key column may not be NULL. Rows
    // without a number, NULL or empty, therefore have to go before the column is made NOT NULL,
    // and that in turn must precede the key.
    Sql(dm, QStringLiteral(" DELETE FROM TavEkaStatus") +
                MaakWhere(MaakOrConditie({QStringLiteral("BECONnr IS NULL"), QStringLiteral("BECONnr = ''")})));
    ZetKolomNietNull(dm, t, QStringLiteral("BECONnr"), true);
    // With both columns in the key, the same Bestelnummer may occur under different BECONnr
    // values. The index laid next serves searches on Bestelnummer alone.
    LegPrimaryKey(dm, t, {QStringLiteral("Bestelnummer"), QStringLiteral("BECONnr")});
    MaakIndex(dm, {QStringLiteral("Bestelnummer")}, true, t);
    return true;
}

// ---- step 23 ----

// The task of a return's current status line: 700 is stored as 999; a
// return without a (known) current line gets task 100, the task of a status
// that has no row.
void VulHuidigeTaakCode(TTavDataModule& dm)
{
    // The rows are read into memory first, and the inner block closes this query before the
    // updates begin, so no open cursor runs over the table being changed.
    std::vector<std::pair<qint32, qint32>> rijen;
    {
        TTavDataSet q(cursorsoort::Vooruit,
                      QStringLiteral(" SELECT ID,HuidigeStatusID\r\n FROM TavAangifte WHERE HuidigeTaakCode IS NULL"));
        for (; !q.Eof(); q.Next())
            rijen.emplace_back(rijhulp::Int(q, QStringLiteral("ID")), rijhulp::Int(q, QStringLiteral("HuidigeStatusID")));
    }
    for (const auto& [id, statusID] : rijen) {
        // Example: a return whose status line has a code with task 300 gets 300; one with task 700
        // gets 999; one with status id 0, or with an id that no longer has a line, keeps 100. Each
        // return thus ends up with a value, which the NOT NULL laid afterwards by
        // UpdTblTavAangifte needs.
        int taak = 100;
        if (statusID != 0) {
            TTavDataSet q(cursorsoort::Vooruit,
                          QStringLiteral(" SELECT TavStatusCode.TaakCode as TaakCdNaStatus\r\n FROM ") +
                              MaakJoin(QStringLiteral("TavStatusRegel"), joinsoort::Inner, QStringLiteral("TavStatusCode"),
                                       QStringLiteral("TavStatusRegel.StatusCode = TavStatusCode.Code")) +
                              MaakWhere(MaakIntGelijk(QStringLiteral("TavStatusRegel.ID"), statusID)));
            if (!q.Eof() && !q.IsNull(QStringLiteral("TaakCdNaStatus")))
                taak = rijhulp::Int(q, QStringLiteral("TaakCdNaStatus"));
        }
        if (taak == 700)
            taak = 999;
        // A negative row count means the update failed. Raising stops the step before the column
        // is made NOT NULL over rows that are still empty.
        if (UpdateTabelIntOpID(kAangifte, QStringLiteral("HuidigeTaakCode"), taak, id) < 0)
            throw ETavFout(dm.LaatsteFout());
    }
}

// The status lines point to their return by AangifteID, so they are deleted first; the other way
// round would leave lines without a return, or be refused by a foreign key. If the first delete
// fails, the || skips the second and the error is raised.
void VerwijderAangifteMetRegels(TTavDataModule& dm, qint32 id)
{
    if (VoerSQLuitAantal(QStringLiteral(" DELETE FROM TavStatusRegel") +
                         MaakWhere(MaakIntGelijk(QStringLiteral("AangifteID"), id))) < 0 ||
        VoerSQLuitAantal(QStringLiteral(" DELETE FROM TavAangifte") + MaakWhere(MaakIntGelijk(QStringLiteral("ID"), id))) <
            0)
        throw ETavFout(dm.LaatsteFout());
}

// Returns of the old layout get the client's document of the old return
// kind; a return without one is deleted with its status lines.
void VulAangifteDocumentID(TTavDataModule& dm)
{
    std::vector<std::pair<qint32, qint32>> rijen;
    {
        // NULL and 0 both count as no document. Returns that already have one are not read, so
        // their link stays as it is.
        TTavDataSet q(cursorsoort::Vooruit, QStringLiteral(" SELECT ID, KlantID, DocumentID\r\n FROM TavAangifte") +
                                                MaakWhere(QStringLiteral("(DocumentID IS NULL) or (DocumentID = 0)")));
        for (; !q.Eof(); q.Next())
            rijen.emplace_back(rijhulp::Int(q, QStringLiteral("ID")), rijhulp::Int(q, QStringLiteral("KlantID")));
    }
    for (const auto& [id, klantID] : rijen) {
        // Looks for a KALVOR2006 document linked to this client, leaving out links and documents
        // whose Flag is 0. One row is used, the first that comes back.
        TTavDataSet q(cursorsoort::Vooruit,
                      QStringLiteral(" SELECT DocumentID\r\n FROM ") +
                          MaakJoin(QStringLiteral("TavKlantenDocumenten"), joinsoort::Inner, QStringLiteral("TavDocumenten"),
                                   QStringLiteral("TavKlantenDocumenten.DocumentID = TavDocumenten.ID")) +
                          MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), klantID),
                                                     MaakStrGelijk(QStringLiteral("SoortDocument"),
                                                                   QStringLiteral("KALVOR2006"), true),
                                                     QStringLiteral("(TavKlantenDocumenten.Flag<>  0)"),
                                                     QStringLiteral("(TavDocumenten.Flag<>  0)")})));
        const qint32 documentID = q.Eof() ? 0 : rijhulp::Int(q, QStringLiteral("DocumentID"));
        if (documentID != 0) {
            if (UpdateTabelIntOpID(kAangifte, QStringLiteral("DocumentID"), documentID, id) < 0)
                throw ETavFout(dm.LaatsteFout());
        } else {
            // The caller makes DocumentID NOT NULL with a foreign key to TavDocumenten right after
            // this. A return left with NULL or 0 would stand in the way of that, so it is removed
            // here.
            VerwijderAangifteMetRegels(dm, id);
        }
    }
}

// Keeps one return per client for the year, period and tax kind.
void VerwijderDubbeleAangiften(TTavDataModule& dm, int jaar, int periode, int middel)
{
    // The same condition serves both queries, so the returns listed per client are the ones that
    // were counted. SubNummer is not part of it: returns that differ only in SubNummer count as
    // double too.
    const QString sleutel = MaakAndConditie({MaakIntGelijk(QStringLiteral("BelastingMiddel"), middel),
                                             MaakIntGelijk(QStringLiteral("Periode"), periode),
                                             MaakIntGelijk(QStringLiteral("Jaar"), jaar)});
    QList<qint32> klanten;
    {
        // Only clients with more than one matching return come back. Their numbers are collected
        // before the deleting starts, so this query is closed by then.
        TTavDataSet q(cursorsoort::Vooruit, QStringLiteral(" SELECT KlantID\r\n FROM TavAangifte") + MaakWhere(sleutel) +
                                                QStringLiteral(" GROUP BY KlantID HAVING Count(KlantID) > 1 "));
        for (; !q.Eof(); q.Next())
            klanten << rijhulp::Int(q, QStringLiteral("KlantID"));
    }
    for (const qint32 klantID : klanten) {
        QList<qint32> ids;
        TTavDataSet q(cursorsoort::Vooruit,
                      QStringLiteral(" SELECT ID\r\n FROM TavAangifte") +
                          MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), klantID), sleutel})) +
                          QStringLiteral(" ORDER BY ID"));
        for (; !q.Eof(); q.Next())
            ids << rijhulp::Int(q, QStringLiteral("ID"));
        // The ids are in rising order and the last one is spared, so the return with the highest
        // ID survives. With ids 12, 15 and 31, the first two are deleted with their status lines
        // and 31 stays. A list of one or none deletes nothing.
        for (qsizetype i = 0; i + 1 < ids.size(); ++i)
            VerwijderAangifteMetRegels(dm, ids[i]);
    }
}

// Expects TavTaakCode to be filled already, because the foreign key at the end points to it;
// UpdateTavTaken sees to that. Where the column exists, only the code rows are filled again.
bool UpdTblTavStatusCode(TTavDataModule& dm)
{
    const QString t = QStringLiteral("TavStatusCode");
    if (VeldBestaat(dm, t, QStringLiteral("TaakCode"))) {
        VulStatusCodeTabel(dm);
        return true;
    }
    // Existing rows have no task code yet, so the column starts as nullable, is filled, and
    // becomes NOT NULL only after that. The other steps that add a required column to a filled
    // table go the same way.
    if (!VoegVeldToe(dm, t, QStringLiteral("TaakCode"), SqlTypeInteger + QStringLiteral(" NULL")))
        return false;
    VulStatusCodeTabel(dm);
    // Status codes for which the fill supplied no task are dropped here; they would block the NOT
    // NULL and have nothing for the foreign key to point to.
    Sql(dm, QStringLiteral(" DELETE FROM TavStatusCode") + MaakWhere(QStringLiteral("TaakCode IS NULL")));
    ZetKolomNietNull(dm, t, QStringLiteral("TaakCode"), true);
    LegForeignKey(dm, t, QStringLiteral("TaakCode"), QStringLiteral("TavTaakCode"), QStringLiteral("Code"));
    return true;
}

// Moves the status lines to the layout with a task code, a flag and an entry date. Each of the
// three columns is guarded by its own test, so a column that is already there keeps its contents.
bool UpdTblTavStatusRegel(TTavDataModule& dm)
{
    const QString t = QStringLiteral("TavStatusRegel");
    for (const char* oud : {"GegsKlantVragen", "InvoerAfgerond", "AangControleren", "AkkKlantVragen", "KlantStuurtZelf"})
        DropColumn(dm, t, QLatin1String(oud));
    if (!VeldBestaat(dm, t, QStringLiteral("TaakCode"))) {
        if (!VoegVeldToe(dm, t, QStringLiteral("TaakCode"), SqlTypeInteger + QStringLiteral(" NULL")))
            return false;
        // The three updates share the condition that TaakCode is still NULL, and their order
        // matters. Status codes 1000 and 2000 become task 200, 3000 and 3300 become 300, and
        // whatever is left becomes 600. Were the last update to run first, it would claim all the
        // lines and the other two would find none.
        const QString leeg = QStringLiteral("TaakCode IS NULL");
        Sql(dm, QStringLiteral(" UPDATE TavStatusRegel SET TaakCode = 200") +
                    MaakWhere(MaakAndConditie({leeg, MaakInConditieInts(QStringLiteral("StatusCode"), {1000, 2000})})));
        Sql(dm, QStringLiteral(" UPDATE TavStatusRegel SET TaakCode = 300") +
                    MaakWhere(MaakAndConditie({leeg, MaakInConditieInts(QStringLiteral("StatusCode"), {3000, 3300})})));
        Sql(dm, QStringLiteral(" UPDATE TavStatusRegel SET TaakCode = 600") + MaakWhere(leeg));
        ZetKolomNietNull(dm, t, QStringLiteral("TaakCode"), true);
        // The values 200, 300 and 600 written above must exist as codes in TavTaakCode, or the key
        // cannot hold.
        LegForeignKey(dm, t, QStringLiteral("TaakCode"), QStringLiteral("TavTaakCode"), QStringLiteral("Code"));
    }
    if (!VeldBestaat(dm, t, QStringLiteral("Flag"))) {
        if (!VoegVeldToe(dm, t, QStringLiteral("Flag"), SqlTypeInteger + QStringLiteral(" NULL")))
            return false;
        Sql(dm, QStringLiteral(" UPDATE TavStatusRegel SET Flag = 1") + MaakWhere(QStringLiteral("Flag IS NULL")));
        ZetKolomNietNull(dm, t, QStringLiteral("Flag"), true);
    }
    if (!VeldBestaat(dm, t, QStringLiteral("DatumInvoer"))) {
        if (!VoegVeldToe(dm, t, QStringLiteral("DatumInvoer"), SqlTypeDatum + QStringLiteral(" NULL")))
            return false;
        // Old lines have no known entry date, so they get today's. QTime() is an invalid time,
        // which QDateTime turns into midnight when the date is valid, so the stored value is a
        // whole day without a time of day.
        Sql(dm, QStringLiteral(" UPDATE TavStatusRegel SET DatumInvoer = ") +
                    DatumLiteral(QDateTimeNaarDatumTijd(QDateTime(QDate::currentDate(), QTime()))) +
                    MaakWhere(QStringLiteral("DatumInvoer IS NULL")));
        ZetKolomNietNull(dm, t, QStringLiteral("DatumInvoer"), true);
    }
    return true;
}

// Does two separate jobs: the current task of each return, and the change from a file name to a
// document link. The first reads the status lines joined to TavStatusCode.TaakCode, so
// UpdTblTavStatusCode has to run before it.
bool UpdTblTavAangifte(TTavDataModule& dm)
{
    if (!VeldBestaat(dm, kAangifte, QStringLiteral("HuidigeTaakCode"))) {
        if (!VoegVeldToe(dm, kAangifte, QStringLiteral("HuidigeTaakCode"), SqlTypeInteger + QStringLiteral(" NULL")))
            return false;
        VulHuidigeTaakCode(dm);
        ZetKolomNietNull(dm, kAangifte, QStringLiteral("HuidigeTaakCode"), true);
        LegForeignKey(dm, kAangifte, QStringLiteral("HuidigeTaakCode"), QStringLiteral("TavTaakCode"),
                      QStringLiteral("Code"));
    }
    // The Bestandsnaam column marks the old layout. It is dropped as the very last act of this
    // block, so if something raises halfway the mark is still there and a next run does the block
    // again.
    if (VeldBestaat(dm, kAangifte, QStringLiteral("Bestandsnaam"))) {
        VulAangifteDocumentID(dm);
        ZetKolomNietNull(dm, kAangifte, QStringLiteral("DocumentID"), true);
        LegForeignKey(dm, kAangifte, QStringLiteral("DocumentID"), QStringLiteral("TavDocumenten"));
        // The unique key below cannot be laid over double returns, so they are cleared first, for
        // year 2005 and period 40, for tax kinds 1 and 4. This has to follow
        // VulAangifteDocumentID: that call deletes returns without a document, and a double with a
        // document is then not lost in favour of one without.
        VerwijderDubbeleAangiften(dm, 2005, 40, 1);
        VerwijderDubbeleAangiften(dm, 2005, 40, 4);
        LegUniqueKey(dm, kAangifte,
                     {QStringLiteral("KlantID"), QStringLiteral("Jaar"), QStringLiteral("Periode"),
                      QStringLiteral("BelastingMiddel"), QStringLiteral("SubNummer")});
        DropColumn(dm, kAangifte, QStringLiteral("AanslagID"));
        DropColumn(dm, kAangifte, QStringLiteral("Bestandsnaam"));
    }
    return true;
}

// Users that exist already get Flag 1. If the column is there the function leaves the table alone,
// so flags set since then are not overwritten.
bool UpdTblTavGebruikers(TTavDataModule& dm)
{
    const QString t = QStringLiteral("TavGebruikers");
    if (VeldBestaat(dm, t, QStringLiteral("Flag")))
        return true;
    if (!VoegVeldToe(dm, t, QStringLiteral("Flag"), SqlTypeInteger + QStringLiteral(" NULL")))
        return false;
    Sql(dm, QStringLiteral(" UPDATE TavGebruikers SET Flag = 1") + MaakWhere(QStringLiteral("Flag IS NULL")));
    ZetKolomNietNull(dm, t, QStringLiteral("Flag"), true);
    return true;
}

// The order is fixed by the references. TavTaakCode is made and filled first, because three of the
// later parts lay foreign keys to it; the status codes get their task before the returns look it
// up. Each part in a Deel shows its own text as an error and answers false, after which the &&
// skips the rest.
bool UpdateTavTaken(TTavDataModule& dm)
{
    const auto fout = TMsgDlgType::mtError;
    if (!Maak(dm, QStringLiteral("TavTaakCode")))
        return false;
    VulTaakCodeTabel(dm);
    return Maak(dm, QStringLiteral("TavTaken")) && Maak(dm, QStringLiteral("TavOpvraag")) &&
           Deel(QStringLiteral("Fout in UpdTblTavStatusCode:\r\n"), fout, [&] { return UpdTblTavStatusCode(dm); }) &&
           Deel(QStringLiteral("Fout in UpdTblTavStatusRegel:\r\n"), fout, [&] { return UpdTblTavStatusRegel(dm); }) &&
           Deel(QStringLiteral("Fout in UpdTblTavAangifte:\r\n"), fout, [&] { return UpdTblTavAangifte(dm); }) &&
           Deel(QStringLiteral("Fout in UpdTblTavGebruikers:\r\n"), fout, [&] { return UpdTblTavGebruikers(dm); });
}

// ---- steps 34, 46, 50, 51, 58 ----

bool UpdateRVXdb(TTavDataModule& dm)
{
    // The tables of the earlier layout are tested for first, so a database that does not have them
    // goes straight on.
    for (const char* oud : {"TavVerzendDocument", "TavVerzending"})
        if (TableExists(dm, QLatin1String(oud)))
            VerwijderTabel(dm, QLatin1String(oud));
    RegistreerSoorten(dm, 34);
    // The tables come before the columns: TavRVX has to exist before RvxID in TavKantoren can
    // refer to it.
    if (!Tabellen(dm, 34) || !Kolommen(dm, 34))
        return false;
    LegForeignKey(dm, QStringLiteral("TavKantoren"), QStringLiteral("RvxID"), QStringLiteral("TavRVX"));
    return true;
}

// One long && chain, so the order is the order of execution and the first false ends the step.
// Columns come before the keys laid on them, and TavFunctieCode is made before FunctieCode refers
// to it. The step has no error text of its own, so an exception goes to the caller.
bool Update46(TTavDataModule& dm)
{
    RegistreerSoorten(dm, 46);
    if (!HeeftForeignKey(dm, kAangifte, QStringLiteral("DocumentID"), QStringLiteral("TavDocumenten")))
        DropForeignKey(dm, kAangifte, QStringLiteral("DocumentID"));
    // DocumentID gets its integer type before the key to TavDocumenten is laid again, since both
    // ends of a foreign key must have matching types.
    return WijzigKolomNaarInteger(dm, kAangifte, QStringLiteral("DocumentID")) &&
           LegForeignKey(dm, kAangifte, QStringLiteral("DocumentID"), QStringLiteral("TavDocumenten")) &&
           Kolommen(dm, 46, "TavOpvraag") &&
           LegForeignKey(dm, QStringLiteral("TavOpvraag"), QStringLiteral("GebruikerID"), QStringLiteral("TavGebruikers")) &&
           Kolommen(dm, 46, "TavUitSchatVelden") && Kolommen(dm, 46, "TavVerzendInfo") &&
           LegForeignKey(dm, QStringLiteral("TavVerzendInfo"), QStringLiteral("KlantID"), QStringLiteral("TavKlanten")) &&
           LegForeignKey(dm, QStringLiteral("TavVerzendInfo"), QStringLiteral("GebruikerID"),
                         QStringLiteral("TavGebruikers")) &&
           Tabellen(dm, 46) && Kolommen(dm, 46, "TavGebruikers") &&
           LegForeignKey(dm, QStringLiteral("TavGebruikers"), QStringLiteral("FunctieCode"), QStringLiteral("TavFunctieCode"),
                         QStringLiteral("Code")) &&
           (VulKlantIDVerzendInfo(dm), true);
}

// Makes SubNummer a required column with 0 for returns without a number. It is part of the unique
// key, which is why the key and the indexes have to be taken off and put back around the change.
bool RepareerTavAangifteUniqueContraint(TTavDataModule& dm)
{
    const QString update = QStringLiteral(" UPDATE TavAangifte SET SubNummer =  0 ") +
                           MaakWhere(QStringLiteral("SubNummer IS NULL "));
    // Turning NULL into 0 can clash with the unique key: a client with one return numbered NULL
    // and one numbered 0, for the same year, period and tax kind, would get two equal rows. If the
    // update fails, the doubles are resolved first and the same update is run once more.
    if (!dm.ExecSQL(update, false)) {
        if (!OntDubbelAangifteInfo(dm))
            return false;
        dm.ExecSQL(update, true);
    }
    const bool server = dm.ProviderSoort() != providersoort::SQLite;
    // A database server can refuse to alter a column that a key or index uses, so they are dropped
    // first. SQLite skips this and the rebuilding below, and keeps what it has.
    if (server && (!DropUniqueConstraints(dm, kAangifte) || !DropAllIndex(dm, kAangifte)))
        return false;
    if (!ZetKolomNietNull(dm, kAangifte, QStringLiteral("SubNummer"), true))
        return false;
    if (server) {
        // DropAllIndex cleared the table, so what is needed has to be laid again here: the same
        // five-column key as in step 23 and the two search indexes. An index added to TavAangifte
        // in an earlier step must be added here as well, or it is gone after step 50.
        LegUniqueKey(dm, kAangifte,
                     {QStringLiteral("KlantID"), QStringLiteral("Jaar"), QStringLiteral("Periode"),
                      QStringLiteral("BelastingMiddel"), QStringLiteral("SubNummer")});
        MaakIndex(dm, {QStringLiteral("KlantID"), QStringLiteral("Jaar"), QStringLiteral("Periode")}, true, kAangifte);
        MaakIndex(dm, {QStringLiteral("HuidigeStatusID")}, true, kAangifte);
    }
    return true;
}

// The columns go first because AangifteID is one of them and the key needs it. The repair runs in
// its own Deel, so an exception there is shown with that text and reaches the step as false, not
// as a second message.
bool UpdateBezwaarEnBeroep(TTavDataModule& dm)
{
    return Kolommen(dm, 50) &&
           LegForeignKey(dm, QStringLiteral("TavAanslagen"), QStringLiteral("AangifteID"), kAangifte) &&
           Tabellen(dm, 50) &&
           Deel(QStringLiteral("Fout in RepareerTavAangifteUniqueContraint: \r\n"), TMsgDlgType::mtError,
                [&] { return RepareerTavAangifteUniqueContraint(dm); });
}

bool Update51(TTavDataModule& dm)
{
    if (!Kolommen(dm, 51))
        return false;
    const QString bezwaar = QStringLiteral("TavBezwaar");
    for (const char* kolom : {"ProFormaBezwaarID", "UitspraakID", "BezwaarschriftID"}) {
        // A column and its foreign key belong together: if the column exists, the key is skipped
        // with it.
        if (VeldBestaat(dm, bezwaar, QLatin1String(kolom)))
            continue;
        if (!VoegVeldToe(dm, bezwaar, QLatin1String(kolom), SqlTypeInteger + QStringLiteral(" NULL")) ||
            !LegForeignKey(dm, bezwaar, QLatin1String(kolom), QStringLiteral("TavDocumenten")))
            return false;
    }
    // Step 50 made SubNummer NOT NULL, so an insert that leaves it out needs this default to
    // succeed.
    ZetKolomDefault(dm, kAangifte, QStringLiteral("SubNummer"), QStringLiteral("0"));
    RegistreerSoorten(dm, 51);
    return true;
}

// Gives every row whose identity column is NULL or empty a new identity.
void VulGUIDKolom(TTavDataModule& dm, const QString& tabel, const QString& kolom, const QStringList& sleutels)
{
    // The key columns are selected along with the identity, because the editable query needs them
    // to find the row it writes back. A table with a compound key, such as TavSubBedrijven, passes
    // all its parts.
    TTavAdoQuery q(cursorsoort::Bewerkbaar, QStringLiteral("SELECT ") + sleutels.join(QLatin1Char(',')) +
                                                QLatin1Char(',') + kolom + QStringLiteral(" FROM ") + tabel);
    q.ZetSleutelVelden(sleutels);
    voortgang::TBereik bereik(QStringLiteral("Klanten voorzien van Globale Unieke IDentiteit"), q.RecordCount());
    for (; !q.Eof(); q.Next()) {
        // Counted before the test below, so rows that are skipped also move the progress on and it
        // reaches the total taken from RecordCount.
        voortgang::Stap();
        // An identity that is already filled is kept, so running the step again gives new ones
        // only to rows that still lack them.
        if (!q.Waarde(kolom).toString().trimmed().isEmpty())
            continue;
        QString guid;
        MaakGUID(guid);
        q.Edit();
        rijhulp::SchrijfRij(q, [&] { q.ZetVeld(kolom, guid); });
    }
}

// Puts Kenmerk "X" on the client-document links of returns with tax kind 4 and period 41. The
// pairs are read first and the query is closed before the transaction starts. Answers the number
// of links changed, or -1 if the reading failed; Update58 does not look at the answer, so trouble
// here does not stop that step.
int UpdateVpBKlantendDocumentenKenmerk(TTavDataModule& dm)
{
    std::vector<std::pair<qint32, qint32>> paren;
    try {
        TTavDataSet q(cursorsoort::Vooruit,
                      QStringLiteral(" SELECT ") +
                          MaakVeldenLijst(kAangifte, {QStringLiteral("DocumentID"), QStringLiteral("KlantID")}) +
                          QStringLiteral("\r\n FROM TavAangifte") +
                          MaakWhere(MaakAndConditie({MaakIntGelijk(QStringLiteral("BelastingMiddel"), 4),
                                                     MaakIntGelijk(QStringLiteral("Periode"), 41)})));
        for (; !q.Eof(); q.Next())
            paren.emplace_back(rijhulp::Int(q, QStringLiteral("KlantID")), rijhulp::Int(q, QStringLiteral("DocumentID")));
    } catch (const ETavFout&) {
        return -1;
    }
    int aantal = 0;
    try {
        rijhulp::InTransactie(dm, [&] {
            for (const auto& [klantID, documentID] : paren) {
                // A return without a client or a document has no link to mark.
                if (klantID == 0 || documentID == 0)
                    continue;
                const int n = UpdateTabelStr(QStringLiteral("TavKlantenDocumenten"), QStringLiteral("Kenmerk"),
                                             QStringLiteral("X"),
                                             MaakAndConditie({MaakIntGelijk(QStringLiteral("KlantID"), klantID),
                                                              MaakIntGelijk(QStringLiteral("DocumentID"), documentID)}));
                // Raising is what takes a failure out of the transaction block; the catch below
                // then reports it without passing it on.
                if (n < 0)
                    throw ETavFout(dm.LaatsteFout());
                aantal += n;
            }
        });
    } catch (const ETavFout& e) {
        FoutMelding(QStringLiteral("Fout in UpdateVpBKlantendDocumentenKenmerk\r\n") + e.Melding());
    }
    return aantal;
}

// Columns first, then their contents: the identities can be filled only once KlantGUID and
// SubKlantGUID exist. The identity columns in TavBedrijven and TavKantoren are added but stay
// empty here.
bool Update58(TTavDataModule& dm)
{
    if (!Kolommen(dm, 58, "TavKlanten") || !Kolommen(dm, 58, "TavSubBedrijven") || !Kolommen(dm, 58, "TavBedrijven") ||
        !Kolommen(dm, 58, "TavKantoren"))
        return false;
    VulGUIDKolom(dm, QStringLiteral("TavKlanten"), QStringLiteral("KlantGUID"), {QStringLiteral("ID")});
    VulGUIDKolom(dm, QStringLiteral("TavSubBedrijven"), QStringLiteral("SubKlantGUID"),
                 {QStringLiteral("KlantID"), QStringLiteral("SubNummer"), QStringLiteral("BelastingMiddel")});
    if (!Tabellen(dm, 58) || !Kolommen(dm, 58, "TavOntvangstInfo"))
        return false;
    RegistreerSoorten(dm, 58);
    UpdateVpBKlantendDocumentenKenmerk(dm);
    return true;
}

// ---- the step table ----

struct TStap {
    // One step: its number, its work, and the text put before the message of an ETavFout. A step
    // that answers false itself shows nothing extra. Work without captures converts to a plain
    // function pointer, so a lambda in the table cannot capture anything.
    int nummer;
    bool (*werk)(TTavDataModule&);
    const char* foutTekst;  // nullptr: the exception passes to the caller
    TMsgDlgType soort = TMsgDlgType::mtError;
};

// Shown as a warning instead of the default error; this changes the look of the message, not the
// outcome, which stays false.
constexpr auto W = TMsgDlgType::mtWarning;

bool Eenvoudig(TTavDataModule& dm, int stap) { return Kolommen(dm, stap); }

const std::vector<TStap>& Stappen()
{
    // Built on first use and kept for the whole run. Numbers may be missing, as 13 and 28 are.
    // Steps 10 and 12 go through the column lists of 9 and 11 again, so a change to those lists
    // reaches both steps of the pair.
    static const std::vector<TStap> stappen = {
        {1, [](TTavDataModule& dm) { return Eenvoudig(dm, 1); }, "Fout bij aanpassen tabel TavUitSchatVelden: \r\n"},
        {2, [](TTavDataModule& dm) { return Eenvoudig(dm, 2); }, "Fout bij aanpassen tabel TavKantoren: \r\n"},
        {3,
         [](TTavDataModule& dm) {
             // Two tables, each with its own text, so the message names the right one. Both parts
             // handle their exceptions themselves, which is why the step has no text. If
             // TavEkaStatus fails, TavDatabaseInfo is not tried.
             return Deel(QStringLiteral("Fout bij aanpassen tabel TavEKAstatus: \r\n"), TMsgDlgType::mtError,
                         [&] { return Kolommen(dm, 3, "TavEkaStatus"); }) &&
                    Deel(QStringLiteral("Fout bij aanpassen tabel TavDatabaseInfo: \r\n"), TMsgDlgType::mtError,
                         [&] { return Kolommen(dm, 3, "TavDatabaseInfo"); });
         },
         nullptr},
        {4,
         [](TTavDataModule& dm) {
             // The EKA document kind is registered first, so it is there even if the column cannot
             // be added.
             RegistreerSoorten(dm, 4);
             return Kolommen(dm, 4);
         },
         "Fout bij aanpassen tabel TavKantoren: \r\n"},
        {5, [](TTavDataModule& dm) { return Eenvoudig(dm, 5); }, "Fout bij aanpassen tabel TavEKAstatus: \r\n"},
        {6, [](TTavDataModule& dm) { return Tabellen(dm, 6); }, nullptr},
        {7, [](TTavDataModule& dm) { return Eenvoudig(dm, 7); }, "Fout bij aanpassen tabel TavEKA: \r\n"},
        {8, [](TTavDataModule& dm) { return Eenvoudig(dm, 8); }, "Fout bij aanpassen tabel TavEKA: \r\n"},
        {9, [](TTavDataModule& dm) { return Eenvoudig(dm, 9); }, "Fout bij aanpassen tabel TavAanslagen: \r\n"},
        {10, [](TTavDataModule& dm) { return Eenvoudig(dm, 9); }, "Fout bij aanpassen tabel TavAanslagen: \r\n"},
        {11, [](TTavDataModule& dm) { return Kolommen(dm, 11, "TavBedrijven") && Kolommen(dm, 11, "TavKlanten"); },
         "Fout bij aanpassen tabel TavBedrijven: \r\n"},
        {12, [](TTavDataModule& dm) { return Kolommen(dm, 11, "TavBedrijven") && Kolommen(dm, 11, "TavKlanten"); },
         "Fout bij aanpassen tabel TavBedrijven: \r\n"},
        {14,
         [](TTavDataModule& dm) {
             if (!Kolommen(dm, 14, "TavUitSchatVelden"))
                 return false;
             // The second table is treated more lightly than the first: an exception here is
             // shown, but the step still counts as done. A plain false is passed on as a failure.
             // An exception for TavUitSchatVelden above is not caught here and gets the text of
             // the step.
             try {
                 return Kolommen(dm, 14, "TavEkaStatus");
             } catch (const ETavFout& e) {
                 ErrorMessage(QStringLiteral("Fout bij Update 15, aanpassen tabel TavEkaStatus: \r\n") + e.Melding(),
                              TMsgDlgType::mtError, mb::OK, false, 0);
                 return true;
             }
         },
         "Fout bij Update 15, aanpassen tabel TavUitSchatVelden: \r\n"},
        {16, [](TTavDataModule& dm) { return Tabellen(dm, 16); }, nullptr},
        {17, [](TTavDataModule& dm) { return Eenvoudig(dm, 17); }, "Fout bij aanpassen tabel TavUitSchatVelden: \r\n"},
        {18, NieuwePrimaryKeyEkaStatus, "Fout bij aanpassen Primary Key TavEkaStatus: \r\n"},
        {19, [](TTavDataModule& dm) { return Eenvoudig(dm, 19); }, "Fout bij aanpassen tabel TavAdvQuery: \r\n"},
        {20, [](TTavDataModule& dm) { return Tabellen(dm, 20); }, "Fout in UpdateStatusInfo:\r\n", W},
        {23, UpdateTavTaken, "Fout in UpdateTavTaken:\r\n", W},
        {24, [](TTavDataModule& dm) { return Tabellen(dm, 24); }, "Fout in UpdateTavConversie:\r\n", W},
        {25,
         [](TTavDataModule& dm) {
             // Rights are granted only in a secured database; elsewhere the step has nothing to do
             // and succeeds.
             if (IsBeveiligdeDatabase(dm))
                 GrantAanUser(dm, QStringLiteral("TavConversie"));
             return true;
         },
         "Fout in UpdateTavConversieGrantSelect:\r\n", W},
        {26,
         [](TTavDataModule& dm) {
             if (!Kolommen(dm, 26))
                 return false;
             // Step 23 gave existing users Flag 1; this default gives the same value to users
             // inserted without one.
             ZetKolomDefault(dm, QStringLiteral("TavGebruikers"), QStringLiteral("Flag"), QStringLiteral("1"));
             return true;
         },
         "Fout in UpdateTavAanslagenEnGebruikers:\r\n", W},
        {27, [](TTavDataModule& dm) { return Eenvoudig(dm, 27); }, "Fout in UpdateUitschatVelden:\r\n", W},
        {29, [](TTavDataModule& dm) { return Eenvoudig(dm, 29); }, "Fout bij aanpassen tabel TavAanslagen: \r\n"},
        {30,
         [](TTavDataModule& dm) {
             if (!Tabellen(dm, 30))
                 return false;
             // The codes can go in only after the table is made.
             VulAanslagCodeTabel(dm);
             return true;
         },
         "Fout in UpdateTavAanslagCode:\r\n", W},
        {31, [](TTavDataModule& dm) { return Eenvoudig(dm, 31); }, "Fout in UpdateUSOpmerking_2:\r\n", W},
        {32, [](TTavDataModule& dm) { return Eenvoudig(dm, 32); }, "Fout in UpdateKantorenJaren_2:\r\n", W},
        {33,
         [](TTavDataModule& dm) {
             if (!Kolommen(dm, 33))
                 return false;
             // Assistent2ID has just been added, so the key can be laid; its result does not
             // decide the outcome of the step.
             LegForeignKey(dm, QStringLiteral("TavUitSchatVelden"), QStringLiteral("Assistent2ID"),
                           QStringLiteral("TavGebruikers"));
             return true;
         },
         "Fout in UpdateUSVelden_Ass_2:\r\n", W},
        {34, UpdateRVXdb, "Fout in UpdateRVXdb:\r\n", W},
        {35, [](TTavDataModule& dm) { return Kolommen(dm, 35) && Tabellen(dm, 35); }, "Fout in UpdateUS_VaVt:\r\n", W},
        {36, [](TTavDataModule& dm) { return Eenvoudig(dm, 36); }, nullptr},
        {37, [](TTavDataModule& dm) { return Tabellen(dm, 37); }, nullptr},
        {39,
         [](TTavDataModule& dm) {
             if (!IsBeveiligdeDatabase(dm))
                 return true;
             // The two tables get different rights: the role may select, insert and update in
             // TavSubBedrijven, while the grant on TavKlantenGebruikers includes delete.
             return GrantAanRol(dm, QStringLiteral("TavSubBedrijven"), TTabelRechten::SelectInsertUpdate, QxUserRol()) &&
                    GrantAanUser(dm, QStringLiteral("TavKlantenGebruikers"));
         },
         nullptr},
        {40, [](TTavDataModule& dm) { return Eenvoudig(dm, 40); }, "Fout in UpdateTbv2010:\r\n", W},
        {41, [](TTavDataModule& dm) { return Tabellen(dm, 41); }, "Fout in UpdateTavSubDocumenten:\r\n", W},
        {42,
         [](TTavDataModule& dm) {
             try {
                 if (IsBeveiligdeDatabase(dm))
                     for (const char* t : {"TavRvxDispMode", "TavSubDocumenten", "TavKlantenGebruikers",
                                           "TavKlantenDocumenten", "TavDocumentenGebruikers", "TavConversie",
                                           "TavProgrammaGebruikers"})
                         GrantAanUser(dm, QLatin1String(t));
             } catch (const ETavFout& e) {
                 // The exception is reported here and becomes false, so the caller receives no
                 // exception even though the step has no text. The grants made before it in the
                 // list are not taken back.
                 FoutMelding(QStringLiteral("GrantDeleteOnKoppeltabellen: ") + e.Melding());
                 return false;
             }
             return true;
         },
         nullptr},
        {43, [](TTavDataModule& dm) { return Eenvoudig(dm, 43); }, "Fout in UpdateUS_AanwijsPosten:\r\n", W},
        {44, [](TTavDataModule& dm) { return Eenvoudig(dm, 44); }, "Fout in UpdateTavEKAStatus: \r\n"},
        {45, [](TTavDataModule& dm) { return Eenvoudig(dm, 45); }, "Fout in UpdateTavKlantenDocumenten: \r\n"},
        {46, Update46, nullptr},
        {47, [](TTavDataModule& dm) { return Kolommen(dm, 47) && Tabellen(dm, 47); }, "Fout in UpdateTavKlanten: \r\n"},
        {48,
         [](TTavDataModule& dm) {
             if (!Kolommen(dm, 48) || !Tabellen(dm, 48))
                 return false;
             // Laid after the columns and tables of this step, one separate index per column of
             // TavVerzendInfo.
             for (const char* kolom : {"VerzendStatus", "RvxID", "Gearchiveerd", "Flag"})
                 MaakIndex(dm, {QLatin1String(kolom)}, true, QStringLiteral("TavVerzendInfo"));
             return true;
         },
         "Fout in Update48: \r\n"},
        {49, [](TTavDataModule& dm) { return Eenvoudig(dm, 49); }, "Fout in UpdateUS_BcnRegBijzInci: \r\n"},
        {50, UpdateBezwaarEnBeroep, "Fout in UpdateBezwaarEnBeroep: \r\n"},
        {51, Update51, "Fout in Update51: \r\n"},
        {52, [](TTavDataModule& dm) { return Eenvoudig(dm, 52); }, "Fout in Update52: \r\n"},
        {53,
         [](TTavDataModule& dm) {
             // OTPcertID arrives with the columns of this step, and both TavRVX and
             // TavCertificaten date from step 34, so the key has its two sides.
             return Kolommen(dm, 53) &&
                    LegForeignKey(dm, QStringLiteral("TavRVX"), QStringLiteral("OTPcertID"), QStringLiteral("TavCertificaten"));
         },
         "Fout in Update53: \r\n"},
        {54, [](TTavDataModule& dm) { return Tabellen(dm, 54) && Kolommen(dm, 54); }, "Fout in UpdateUsMaakVPBExtraJaar: \r\n"},
        {55,
         [](TTavDataModule& dm) {
             // TavSBAstatus is made between the column calls, because its own columns can be added
             // only once it exists.
             return Kolommen(dm, 55, "TavVerzendInfo") && Kolommen(dm, 55, "TavEKA") && Tabellen(dm, 55) &&
                    Kolommen(dm, 55, "TavSBAstatus");
         },
         "Fout in UpdateMaakSBAtabellen: \r\n"},
        {56, [](TTavDataModule& dm) { return Eenvoudig(dm, 56); }, "Fout in Update56: \r\n"},
        {57, [](TTavDataModule& dm) { return Eenvoudig(dm, 57); }, "Fout in Update57: \r\n"},
        {58, Update58, "Fout in Update58: \r\n"},
        {59,
         [](TTavDataModule& dm) {
             // The grant concerns the table of step 55 and stands apart from the columns below; it
             // runs first, so it is done even if a column fails.
             if (IsBeveiligdeDatabase(dm))
                 GrantAanUser(dm, QStringLiteral("TavSBAstatus"));
             if (!Kolommen(dm, 59))
                 return false;
             LegForeignKey(dm, QStringLiteral("TavEKA"), QStringLiteral("OntvangstInfoID"), QStringLiteral("TavOntvangstInfo"));
             return true;
         },
         nullptr},
        {60, [](TTavDataModule& dm) { return Eenvoudig(dm, 60); }, nullptr},
        {61,
         [](TTavDataModule& dm) {
             // TavKantorenJaren reports its own exceptions as a warning, and the false that
             // follows skips the two client-year tables. Exceptions from those two go to the
             // caller, as the step has no text.
             return Deel(QStringLiteral("Fout in UpdateKantorenJaren_3:\r\n"), W,
                         [&] { return Kolommen(dm, 61, "TavKantorenJaren"); }) &&
                    Kolommen(dm, 61, "TavUitSchatVelden") && Kolommen(dm, 61, "TavUitExtraJaar");
         },
         nullptr},
        {62, [](TTavDataModule& dm) { return Eenvoudig(dm, 62); }, nullptr},
    };
    return stappen;
}

}  // namespace

// Both functions hand out a view of the constant lists, without a copy. The arrays live as long as
// the program, so the span stays valid.
std::span<const TStapKolom> UpgradeKolommen() { return kKolommen; }
std::span<const TStapTabel> UpgradeTabellen() { return kTabellen; }

// The right to delete is included, which the plain role grant in step 39 leaves out. Steps 25, 39,
// 42 and 59 use it.
bool GrantAanUser(TTavDataModule& dm, const QString& tabel)
{
    return GrantAanQxUser(dm, tabel, TTabelRechten::SelectInsertDeleteUpdate);
}

// True means done or nothing to do, false means failed. A step without a text lets its ETavFout
// through, so a caller must be ready for an exception as well as for false.
bool VoerUpdateStapUit(TTavDataModule& dm, int stap)
{
    int nummer = stap;
    // The work of 14 and 15 is one entry, so either number runs it. Asking for both runs it twice,
    // the second time for columns that are already there.
    if (nummer == 15)
        nummer = 14;
    for (const TStap& s : Stappen()) {
        if (s.nummer != nummer)
            continue;
        if (s.foutTekst == nullptr)
            return s.werk(dm);
        try {
            return s.werk(dm);
        } catch (const ETavFout& e) {
            // The text of the step goes in front of the cause, for example "Fout in Update58: "
            // and then the message of the exception. The texts are stored as plain characters and
            // are converted from UTF-8.
            ErrorMessage(QString::fromUtf8(s.foutTekst) + e.Melding(), s.soort, mb::OK, false, 0);
            return false;
        }
    }
    // A number without an entry, such as 13, 21 or 38, counts as done, so a caller can walk
    // through the numbers without knowing the gaps. A new step that is left out of the table
    // therefore succeeds without doing anything.
    return true;
}

// Registers the fixed kinds of the whole list in one go, without running the steps that bring
// them.
void RegistreerVasteDocumentSoorten(TTavDataModule& dm)
{
    RegistreerSoorten(dm, 0);
}
