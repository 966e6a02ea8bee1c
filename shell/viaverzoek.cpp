/*
 * Checks a client's stored authorisation, builds the XML message and the RTF letter, and hands
 * both over for sending. StuurVIAverzoek runs the whole path: identify the client, find and if
 * needed correct the authorisation row, ask the user about doubtful states, then build and place.
 * Each step that fails ends it with false and, except for a client id of 0, a text in melding.
 * ViaVerzoekBrief prints through the program's shared print state, which it borrows and gives
 * back. The reason functions serve screens that want to know beforehand whether a request is
 * possible.
 */
#include "shell/viaverzoek.h"

#include "database/aanslagen.h"
#include "database/datumwaarden.h"
#include "database/kantoren.h"
#include "database/klantopzoeken.h"
#include "filing/plaatsinrvx.h"
#include "filing/verzendeffecten.h"
#include "foundation/cp1252.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"
#include "print/afdrukinstellingen.h"
#include "print/afdrukjob.h"
#include "print/afdrukregels.h"
#include "print/afdrukstaat.h"
#include "print/blokbuffer.h"
#include "print/winrtf.h"

#include <QDate>
#include <QDateTime>

namespace {

// Tax kind of the pre-filled return.
constexpr int kMiddelVIA = 8;
// Message kind of a pre-filled-return request.
constexpr int kBerichtSoortVIA = 113;

// Only an explicit Yes goes on; every other outcome of the message box counts as a refusal.
bool VraagDoorgaan(const QString& vraag)
{
    return ToonMelding(vraag, TMsgDlgType::mtConfirmation, mb::Yes | mb::No, 0) == mr::Yes;
}

QString DoorgaanVraag(const QString& melding, const QString& naam)
{
    return melding + QStringLiteral("\r\n") + QStringLiteral("Wilt u toch een VIA proberen op te halen voor ") + naam +
           QStringLiteral("? ");
}

// The remark on the authorisation that asks whether to go on; empty when
// the state needs no question.
QString MachtigingOpmerking(const TTavSBAstatusRec& rec, const QString& naam)
{
    // These states lead to a question the user may answer with Yes, whereas ViaMachtigingReden
    // reports the same states as a reason against a request. State 0 says too little by itself, so
    // MuMaStatus then picks the text: state 0 with status 40, for example, gives the text about
    // the missing confirmation.
    switch (rec.MachtigingsToestand) {
        case 0:
            switch (rec.MuMaStatus) {
                case 30: return naam + QStringLiteral(": Het aanvraagbericht VIA machtiging is nooit verzonden");
                case 40: return naam + QStringLiteral(": Het aanvraagbericht VIA machtiging is (nog) niet bevestigd");
                case 70:
                    return naam + QStringLiteral(": De machtiging voor het ontvangen van VIA's is toegekend aan een "
                                                 "andere intermediair.");
                case 80: return naam + QStringLiteral(" staat op de zwarte lijst.");
                default: return QStringLiteral("Machtigingsverzoek voor ") + naam + QStringLiteral(" niet gevonden");
            }
        case 95:
        case 100: return naam + QStringLiteral(": De machtiging voor het ophalen van de VIA is nog niet aktief");
        case 110: return QStringLiteral("Uw machtigingsverzoek voor het ophalen van de VIA is afgekeurd");
        default: return {};
    }
}

void SchrijfViaBrief(const TViaBriefGegevens& g)
{
    constexpr int kolom = 25;
    SchrijfSubKop("Opvragen vooraf ingevulde aangifte");
    VoegLegeRegelToe();
    SchrijfLabelTekst("Naam", ib::NaarCp1252(g.Naam), kolom);
    SchrijfLabelTekst("Belastingnummer", ib::NaarCp1252(g.Belastingnummer), kolom);
    SchrijfLabelTekst("Aangiftejaar", QByteArray::number(g.Jaar), kolom);
    SchrijfLabelTekst("Handelsregisternummer", ib::NaarCp1252(g.Handelsregisternummer), kolom);
    // Day, month and year without separators: 5 March 2021 is printed as 05032021.
    SchrijfLabelTekst("Datum", QDate::currentDate().toString(QStringLiteral("ddMMyyyy")).toLatin1(), kolom);
    LeegRegelBuffer();
}

}  // namespace

QString ViaMachtigingReden(bool aanwezig, int toestand)
{
    // Tested before the state, because without a row toestand holds no stored value and would
    // wrongly end in the default text about an unsent request.
    if (!aanwezig) return QStringLiteral("Geen machtiging aanwezig");
    switch (toestand) {
        case 95: return QStringLiteral("Het machtigingsproces is nog niet afgerond");
        case 100: return QStringLiteral("De machtiging is nog niet geactiveerd");
        case 110: return QStringLiteral("De machtiging is afgekeurd");
        case kViaMachtigingToegekend: return {};
        case 130: return QStringLiteral("De machtiging is ingetrokken");
        default: return QStringLiteral("Het machtigingsverzoek is niet verzonden");
    }
}

QString ViaMachtigingRedenVoorKlant(TTavDataModule& dm, qint32 klantID, int jaar)
{
    if (klantID == 0) return QStringLiteral("KlantID = 0");
    TTavSBAstatusRec rec;
    // A row marked as deleted counts as absent, so its old state, even a granted one, no longer
    // allows a request.
    const bool aanwezig = GetSBAstatus(dm, klantID, kMiddelVIA, jaar, rec) && !rec.Verwijderd;
    return ViaMachtigingReden(aanwezig, rec.MachtigingsToestand);
}

QString ViaNamespace() { return QStringLiteral("http://logius.nl/digipoort/belastingdienstservices/1.2/"); }

TxmlVIA::TxmlVIA(QString handelsRegisterNummer, QString belastingNummer, QString dienst)
    : m_hrn(std::move(handelsRegisterNummer)), m_nummer(std::move(belastingNummer)), m_dienst(std::move(dienst))
{
    Encoding = 0;
}

void TxmlVIA::VulInhoud()
{
    // The tns prefix is declared on the root element, so the nested elements can use it without
    // declaring it again. The two identities differ in their type: HRN goes with the
    // intermediary's number, PersNr with the client's.
    SchrijfGroep(QStringLiteral("tns:machtiging"), {{QStringLiteral("xmlns:tns"), ViaNamespace()}}, [this] {
        SchrijfGroep(QStringLiteral("tns:identiteitGemachtigde"), {}, [this] {
            SchrijfTekstVeld(QStringLiteral("tns:nummer"), m_hrn, false);
            SchrijfTekstVeld(QStringLiteral("tns:type"), QStringLiteral("HRN"), false);
        });
        SchrijfGroep(QStringLiteral("tns:identiteitVertegenwoordigde"), {}, [this] {
            SchrijfTekstVeld(QStringLiteral("tns:nummer"), m_nummer, false);
            SchrijfTekstVeld(QStringLiteral("tns:type"), QStringLiteral("PersNr"), false);
        });
        SchrijfTekstVeld(QStringLiteral("tns:dienst"), m_dienst, false);
    });
    // Only the declaration: nothing was written under the root.
    if (Regels().size() <= 1) MeldFout(QStringLiteral("Lege XML-file"), QStringLiteral("tns:machtiging"));
}

QStringList ViaVerzoekBrief(const TViaBriefGegevens& gegevens)
{
    WinPrinterLees();
    TAfdrukInstellingen& instellingen = AfdrukInstellingen();
    TAfdrukStaat& staat = AfdrukStaat();
    TWinRtf& w = WinRtf();
    // The writer, the output kind, the font and the page header come back
    // also after an error.
    struct Herstel {
        // The members are filled by position in the initialiser below, so their order must match
        // it. The settings are held as a copy, not a reference; otherwise the changes made below
        // would overwrite the saved values too.
        bool naarBestand;
        TUitvoerSoort soort;
        TAfdrukInstellingen instellingen;
        bool kopAan;
        ~Herstel()
        {
            WinRtf().SetNaarBestand(naarBestand);
            AfdrukStaat().UitvoerSoort = soort;
            AfdrukInstellingen() = instellingen;
            AfdrukStaat().PaginaKopAan = kopAan;
            // Comes after the settings are put back, as it does after the changes below, so that
            // the calculation is made with the restored font settings.
            WinPrinterCalc();
        }
    } herstel{w.NaarBestand(), staat.UitvoerSoort, instellingen, staat.PaginaKopAan};
    // From here on the shared print state is changed; the old values must already be in herstel.
    staat.UitvoerSoort = TUitvoerSoort::Rtf;
    w.WisDocumenten();
    w.SetNaarBestand(false);
    w.NieuwDocument(QStringLiteral("Viaverzoek.rtf"));
    // Without a document there is nothing to print into; the throw still passes through the
    // destructor of herstel.
    if (w.Documenten().empty()) throw ETavFout(QStringLiteral("ADocInfo is nil gebleven"));
    instellingen.HetFont = QStringLiteral("Arial");
    instellingen.StandaardGr = 10;
    instellingen.SubKop.Grootte = 10;
    WinPrinterCalc();
    w.ZetInstellingen(instellingen);
    staat.KopAantal = 0;
    for (QByteArray& regel : staat.PaginaKop) regel.clear();
    staat.PaginaKopAan = false;
    DrukAf([&gegevens] { SchrijfViaBrief(gegevens); });
    // The lines are copied out before herstel is destroyed, so the copy is taken while the writer
    // is still set to memory.
    return w.KopieerDocument();
}

TViaDiensten& ViaDiensten()
{
    // One instance for the whole program: a function assigned through the returned reference stays
    // in force for all later requests.
    static TViaDiensten diensten;
    return diensten;
}

bool StuurVIAverzoek(TTavDataModule& dm, qint32 klantID, int jaar, QString& melding)
{
    // Cleared first, so that a text from an earlier request for another person can't be taken for
    // the result of this one.
    melding.clear();
    if (klantID == 0) return false;
    try {
        TVerzendStatusRec verzending;
        verzending.KlantID = klantID;
        ZoekFiNummer(dm, klantID, 1, verzending.FiNummer);
        // The number identifies the client in the authorisation lookup, the XML and the message
        // name, so an empty or blank one stops the request here.
        if (verzending.FiNummer.trimmed().isEmpty()) {
            melding = QStringLiteral("(So)Fi nummer niet opgegeven");
            return false;
        }
        verzending.Jaar = jaar;
        verzending.BelastingMiddel = kMiddelVIA;
        verzending.VerzendMedium = QStringLiteral("d");
        GeefKlantNamenVoorMiddelKort(dm, klantID, 1, 0, verzending.Achternaam, 255, verzending.Naam);
        verzending.WelkProgramma = kBerichtSoortVIA;
        verzending.DatumGemaakt = QDateTimeNaarDatumTijd(QDateTime::currentDateTime());
        verzending.VerzendStatus = 100;
        const QString naam = verzending.Naam;

        const QString dienst = GetSBAdienst(jaar, kMiddelVIA);
        TTavSBAstatusRec machtiging;
        // The client's own authorisation row counts too when it was stored
        // under an earlier number or service; the check below asks about it.
        if (!GetSBAstatusOpNummer(dm, verzending.FiNummer, dienst, machtiging) &&
            !GetSBAstatus(dm, klantID, kMiddelVIA, jaar, machtiging)) {
            melding = QStringLiteral("Machtigingsverzoek voor ") + naam + QStringLiteral(" niet gevonden");
            return false;
        }
        bool gewijzigd = false;
        const QString hrn = GetKantoorKvKnummer(dm, klantID);
        if (hrn.isEmpty()) {
            melding = QStringLiteral("Het HandelsRegisterNummer is niet aanwezig\r\nSelecteer of importeer in RVX een "
                                     "PKI-overheid services servercertificaat");
            return false;
        }
        // The office's current number replaces the one in the row without a question; a differing
        // client number or service, below, does need the user's consent.
        if (hrn != machtiging.HandelsRegisterNummer) {
            machtiging.HandelsRegisterNummer = hrn;
            gewijzigd = true;
        }
        // Can happen when the row was found by client id instead of by number. The new values go
        // into the record before the question, but only in memory: on No the function returns
        // before bergSBAstatus and the stored row keeps its old contents.
        if (machtiging.BelastingNummer != verzending.FiNummer || machtiging.SBA_dienst != dienst) {
            melding = QStringLiteral("Gegevens in opgeslagen VIA-machtiging wijken af: \r\n") + machtiging.BelastingNummer +
                      QStringLiteral(" <> ") + verzending.FiNummer + QStringLiteral("\r\n") + machtiging.SBA_dienst +
                      QStringLiteral(" <> ") + dienst;
            machtiging.BelastingNummer = verzending.FiNummer;
            machtiging.SBA_dienst = dienst;
            gewijzigd = true;
            if (!VraagDoorgaan(DoorgaanVraag(melding, naam))) return false;
        }
        // Stored before the state is judged and the message built; a refusal or error further on
        // does not turn this change back.
        if (gewijzigd) bergSBAstatus(dm, machtiging);

        const QString opmerking = MachtigingOpmerking(machtiging, naam);
        if (!opmerking.isEmpty()) {
            // Remains as the explanation when the user declines; after a Yes it is replaced by the
            // outcome of the later steps.
            melding = opmerking;
            if (!VraagDoorgaan(DoorgaanVraag(opmerking, naam))) return false;
        }

        verzending.Runnummer = 1;
        // Built from the number and the service only, without a date or counter: number 123 and
        // service X give 123Haal_X, and a repeated request gets the same name.
        verzending.BerichtGUID = verzending.FiNummer + QStringLiteral("Haal_") + dienst;
        verzending.Bestandsnaam = verzending.BerichtGUID;
        TxmlVIA xml(hrn, verzending.FiNummer, dienst);
        if (!xml.Maak()) {
            melding = QStringLiteral("Fout in StuurVIAverzoek: ") + xml.FoutenLijst().join(QStringLiteral("\r\n"));
            return false;
        }
        TViaBriefGegevens brief{naam, verzending.FiNummer, jaar, hrn};
        const QStringList briefRegels = ViaVerzoekBrief(brief);
        QString uit;
        // An unset std::function tests as false, which selects PlaatsViaVerzoekInRVX; both get the
        // same arguments and put their error text in uit.
        const bool geplaatst = ViaDiensten().plaats ? ViaDiensten().plaats(dm, verzending, xml.Regels(), briefRegels, uit)
                                                    : PlaatsViaVerzoekInRVX(dm, verzending, xml.Regels(), briefRegels, uit);
        if (!geplaatst) {
            melding = uit;
            return false;
        }
        melding = QStringLiteral("Opvraagverzoek VIA voor ") + verzending.FiNummer + QStringLiteral(" gemaakt");
        return true;
    } catch (const std::exception& e) {
        // Exceptions derived from std::exception end here as a message, so the caller needs to
        // look only at the return value.
        melding = QStringLiteral("Fout in StuurVIAverzoek: ") + FoutTekst(e);
        return false;
    }
}
