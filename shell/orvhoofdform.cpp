/*
 * Runs the main window of the tax return program on top of the general database window, which most
 * overrides here call for the shared work. The constructor builds the actions, menus and toolbar,
 * VerwerkIniBestand settles the folders, and StartHetProgramma then relies on them. A return is
 * read from the document buffer or from a file, recalculated through Calchoofdform and written
 * back by SlaAlleSubFormsOp. The current person, the active screen and the current enterprise
 * together decide the window title and the header. Screens come from a registry that must be
 * filled before RegistreerSubForms runs.
 */
#include "shell/opslaggebiedendialog.h"
#include "shell/orvhoofdform.h"

#include "annualaccounts/investeringsaftrek.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "annualaccounts/wbstream.h"
#include "calc/invoernummers.h"
#include "calc/kaartenladen.h"
#include "calc/rekenvariabelen.h"
#include "calc/steps/berekeningsvarianten.h"
#include "controls/tavheaderform.h"
#include "database/aangifteinfo.h"
#include "database/beheerderrechten.h"
#include "database/rechten.h"
#include "database/datamodule.h"
#include "filing/aangiftecontrole.h"
#include "filing/rapportageinstellingen.h"
#include "foundation/bestanden.h"
#include "foundation/checkedint.h"
#include "foundation/errormessage.h"
#include "foundation/formhulp.h"
#include "foundation/kantooridentiteit.h"
#include "foundation/paden.h"
#include "foundation/tavberichten.h"
#include "foundation/tavfout.h"
#include "print/afdrukonderdelen.h"
#include "print/standaardbrief.h"
#include "print/winrtf.h"
#include "returndoc/orvdatabasediensten.h"
#include "returndoc/ondernemingen.h"
#include "returndoc/persoonrecords.h"
#include "returndoc/persoonveldnamen.h"
#include "returndoc/verzendgegevens.h"
#include "shell/actionpanelform.h"
#include "shell/aangifteopslag.h"
#include "shell/hoofdberichten.h"
#include "shell/hoofdvensterlogica.h"
#include "shell/openaangifte.h"
#include "shell/tavhoofdframeform.h"
#include "shell/tavsubform.h"
#include "shell/toepassingnaam.h"
#include "xbrl/aangiftesoftware.h"
#include "xbrl/xbrlsoftware.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// A local static exists from the first call on, so a screen can also be registered while other
// static objects are still being set up.
QList<QPair<QString, TSubFormMaker>>& Schermen()
{
    static QList<QPair<QString, TSubFormMaker>> schermen;
    return schermen;
}

std::function<void(QWidget*)>& UpdateMelding()
{
    static std::function<void(QWidget*)> melding;
    return melding;
}

const QString kPersoonScherm = QStringLiteral("Persoon");

QString Tekst(const std::exception& e)
{
    // The program's own exceptions carry their text as a QString; for others the bytes of what()
    // are read as UTF-8.
    if (const auto* f = dynamic_cast<const ETavFout*>(&e)) return f->Melding();
    return QString::fromUtf8(e.what());
}

// The return answer that marks the allocation optimiser's result: "u" set
// by the optimiser, "j" once confirmed.
constexpr int kOptimalisatieAntwoord = aantw::J_OptimalisatieUitgevoerd;
constexpr int kKlantnummerVeld = 10055;

// The client id of a person held in the return; 0 without one.
qint32 KlantID(int persoon)
{
    try {
        return Invoer(persoon, b_PersoonID);
    } catch (const std::exception&) {
        return 0;  // no return in memory
    }
}

}  // namespace

void RegistreerSectieScherm(const QString& naam, TSubFormMaker maker)
{
    // The first registration of a name wins; a later maker under the same name is dropped
    // silently.
    for (const auto& scherm : Schermen())
        if (scherm.first == naam) return;
    Schermen().append({naam, std::move(maker)});
}
const QList<QPair<QString, TSubFormMaker>>& SectieSchermen() { return Schermen(); }
void HerstelSectieSchermen() { Schermen().clear(); }

void RegistreerUpdateMelding(std::function<void(QWidget*)> melding) { UpdateMelding() = std::move(melding); }

const std::array<TSectieScherm, 8>& SectieSchermVolgorde()
{
    // The first text must equal the registered screen name exactly, because RegistreerSubForms
    // compares with case. The order of the rows is the order in which the screens are registered.
    static const std::array<TSectieScherm, 8> volgorde{{
        {"Algemeen", "axAlgemeen"},
        {"Persoon", "axPersoon"},
        {"Aangifte", "axAangifte"},
        {"Jaarstukken", "axJAarstukken"},
        {"Investeringen", "axInvesteringen"},
        {"Aanslagen", "axAanslagen"},
        {"Volgend jaar 2022", "axIndicatieVlgdJ"},
        {"Middeling IB", "axMiddeling"},
    }};
    return volgorde;
}

TOrvHoofdForm::TOrvHoofdForm(QWidget* eigenaar) : TTavDbHoofdForm(eigenaar)
{
    setWindowTitle(QStringLiteral("Vexilor Desktop Belasting Aangifte Systeem ###+"));
    TavHoofdFrame1 = new TTavHoofdFrame(this);
    TavActionPanel1 = new TTavActionPanel(this);
    ZetActiePaneel(TavActionPanel1);
    MaakActies();
    // These callbacks look at the window when they are called, so StatusRegels gets the DocumentID
    // of that moment and not the value at construction.
    StatusRegels.Diensten.documentID = [this] { return static_cast<qint32>(DocumentID); };
    StatusRegels.Diensten.opslaanBestand = [this] { OpslaanBestand(); };
    StatusRegels.Diensten.voegControleWaarschuwingenToe = [this] { VoegControleWaarschuwingenToe(); };
    StatusRegels.Diensten.controleerDubbelDocument = [this](int persoon) { ControleerDubbelDocument(persoon); };
    StatusRegels.Diensten.volgSamenvoeging = [this] { VolgSamenvoeging(); };
    KoppelDocumentControles();
    // The notes travel in the return stream, not in a companion file.
    GeenNotitieBestand = true;
    // The frame's actions as this form sets them.
    TavHoofdFrame1->Actie(QStringLiteral("axConverteren"))->setText(QStringLiteral("Converteren"));
    TavHoofdFrame1->Actie(QStringLiteral("axAlmanak"))->setToolTip(QStringLiteral("Onderwerpen  in de Vexilor IB Almanak"));
    TavHoofdFrame1->Actie(QStringLiteral("axOpslaggebieden"))->setText(QStringLiteral("Opslaggebieden wijzigen..."));
    ZetActieHandler(TavHoofdFrame1->Actie(QStringLiteral("axConverteren")), [this] { Converteer(); });
    ZetActieHandler(TavHoofdFrame1->Actie(QStringLiteral("axBestandsbeheer")), [this] { Bestandsbeheer(false); });
    ZetActieHandler(TavHoofdFrame1->Actie(QStringLiteral("axBestandsbeheerGroot")), [this] { Bestandsbeheer(true); });
    ZetActieHandler(TavHoofdFrame1->Actie(QStringLiteral("axBrievenBewerken")), [this] { BrievenBewerken(true); });
    ZetActieHandler(TavHoofdFrame1->Actie(QStringLiteral("axOpslaggebieden")), [this] { ToonOpslaggebieden(*this); });
    QAction* helpdesk = TavHoofdFrame1->Actie(QStringLiteral("axEmailHelpDesk"));
    helpdesk->setText(QStringLiteral("Service desk e-mailen"));
    helpdesk->setToolTip(QStringLiteral("E-mail naar de service desk sturen"));
    // The panel gets a joined list of the frame's actions and the window's own. An action added to
    // m_acties after this point is not in that list.
    QList<QAction*> acties = TavHoofdFrame1->ActieLijst();
    acties += m_acties;
    TavActionPanel1->ZetActies(acties);
    TavActionPanel1->BouwMenus(MenuItems());
    TavActionPanel1->BouwWerkbalk(WerkbalkItems());
    resize(1000, 760);
}

TOrvHoofdForm::~TOrvHoofdForm() = default;

QAction* TOrvHoofdForm::Actie(const QString& naam) const
{
    // Case is ignored, so the spelling "axJAarstukken" in the section table also finds an action
    // named "axJaarstukken". The window's own actions go before the frame's when both have the
    // name.
    for (QAction* a : m_acties)
        if (a->objectName().compare(naam, Qt::CaseInsensitive) == 0) return a;
    // The frame's actions (settings, user, database) are the window's too.
    return TavHoofdFrame1 ? TavHoofdFrame1->Actie(naam) : nullptr;
}

QString TOrvHoofdForm::GeefWeergaveNaam() const { return QStringLiteral("Vexilor Desktop ORV Programma 2022 Database"); }

// The table drives the outer loop, so a registered screen whose name is not in
// SectieSchermVolgorde is never added, and a table row without a registered maker is passed over.
void TOrvHoofdForm::RegistreerSubForms()
{
    // The screens in the program's order, whatever order they registered in.
    for (const TSectieScherm& s : SectieSchermVolgorde())
        for (const auto& [naam, maker] : SectieSchermen())
            if (naam == QLatin1String(s.naam)) RegistreerSubForm(naam, maker);
}

void TOrvHoofdForm::InitIniConst()
{
    // The base goes first, so the values it sets cannot overwrite the ones below. The three parts
    // of the extension join to "A22a".
    TTavDbHoofdForm::InitIniConst();
    // Return files: the program letter, the program year and "a".
    BestandsExtensie = QStringLiteral("A") + QStringLiteral("22") + QStringLiteral("a");
    Toepassing = QStringLiteral("Bswkvk9661");
    BestandsTitel = QStringLiteral("Aangiften ") + ToepassingNaam();
}

void TOrvHoofdForm::BouwTav()
{
    ZonderClaim = false;
    TTavDbHoofdForm::BouwTav();
    // The base step may have ended the program; the actions and the data module are then left
    // alone.
    if (IsBeeindigd()) return;
    // The time spent on entry is the open return's input, saved with it.
    WerktijdTeller = []() -> int32_t& { return Invoer(0, b_BestedeTijd); };
    m_huidigePersoon = 0;
    m_huidigePeriode = 0;
    for (const char* naam : {"axAlgemeen", "axVrijgevenAangiften", "axHerstelVerbinding", "axDocumentEigenschappen",
                             "axSyncVexilorAangifte", "axMigratieManager"})
        Actie(QLatin1String(naam))->setVisible(true);
    TTavDataModule* dm = DataModule();
    const bool verbonden = dm && dm->IsVerbonden();
    // verbonden is false without a data module, and && stops there, so *dm is never reached with a
    // null pointer. Without a connection both actions are hidden.
    Actie(QStringLiteral("axOntdubbelen"))->setVisible(verbonden && IsBeheerderLogin(*dm));
    Actie(QStringLiteral("axLogIn"))->setVisible(verbonden && IsBeveiligdeDatabase(*dm));
    for (const char* naam : {"axAlmanakLinkEditor", "axInspec", "axShowTocList", "axMigratie"})
        Actie(QLatin1String(naam))->setVisible(false);
    TavHoofdFrame1->Actie(QStringLiteral("axImporteren"))->setVisible(false);
    // The caption passed in is ignored: the text is the first person's name, or empty while no
    // file is open.
    TavHoofdFrame1->KantoorCaptionEvent = [](const QString&) {
        return HuidigBestand().isEmpty() ? QString() : QStringLiteral("Cliënt: ") + PersoonNaam(0);
    };
}

void TOrvHoofdForm::ToonStartScherm()
{
    // Without a registered Persoon screen the base chooses the start screen.
    if (GeefSubForm(kPersoonScherm)) GaNaarSubForm(kPersoonScherm);
    else TTavDbHoofdForm::ToonStartScherm();
}

void TOrvHoofdForm::GaNaarSubForm(const QString& naam)
{
    // Set before the base switches screens, so the flag is already there when the screen is shown.
    if (TTavSubForm* scherm = GeefSubForm(naam)) scherm->HervatLaatstePagina = true;
    TTavDbHoofdForm::GaNaarSubForm(naam);
}

bool TOrvHoofdForm::ToonSubForm(const QString& naam, const QString& paginaNaam, int nummer)
{
    static const QStringList kNaSituatie = {QStringLiteral("Aanslagen"), QStringLiteral("Aangifte"),
                                            QStringLiteral("Volgend jaar 2022")};
    // These three screens stay shut until the situation is complete. The false result tells the
    // caller that no switch took place; AangifteNavigatieReden supplies the matching explanation.
    if (kNaSituatie.contains(naam) && !BerekeningsvariantGegevens().SituatieCompleet) return false;
    return TTavDbHoofdForm::ToonSubForm(naam, paginaNaam, nummer);
}

QString TOrvHoofdForm::AangifteNavigatieReden() const
{
    // An empty text means there is nothing to explain: the situation is complete, or there is no
    // Persoon screen to ask.
    if (BerekeningsvariantGegevens().SituatieCompleet) return {};
    const TTavSubForm* persoon = GeefSubForm(kPersoonScherm);
    return persoon ? persoon->NavigatieWeigerReden() : QString();
}

bool TOrvHoofdForm::HeeftVorigeSubForm() const
{
    return !HuidigBestand().isEmpty() && TTavDbHoofdForm::HeeftVorigeSubForm();
}

void TOrvHoofdForm::HerstelDocumentNaCrash(int documentID)
{
    const int antwoord = ToonMelding(QStringLiteral("ORV is bij het vorige gebruik niet goed afgesloten.\n\r\n\r"
                                                    "Aangifte wordt vrijgegeven.\n\r\n\rDoorgaan ?"),
                                     TMsgDlgType::mtWarning, mb::Yes | mb::No | mb::Ignore | mb::Help, 2010);
    // Only Yes runs the base's recovery, and that path returns here, so the claims are then left
    // to the base.
    if (antwoord == mr::Yes) return TTavDbHoofdForm::HerstelDocumentNaCrash(documentID);
    // Whatever the answer, nothing stays held for the run that ended.
    GeefClaimsVrijNaCrash(documentID);
    // No also ends the program. Another answer, such as Ignore, goes on without recovery but with
    // the claims released.
    if (antwoord == mr::No) Beeindig();
}

// ------------------------------------------------------------- settings

QString TOrvHoofdForm::Getopslaggebied(const QString& sleutel, const QString& basisMap, const QString& submap)
{
    try {
        // Tries three places in turn: the stored folder, basisMap with submap, and the standard
        // document folder with submap. For example, with nothing stored, a base of "D:/Data" and
        // submap "Brieven", it tries to make "D:/Data/Brieven", and only if that fails moves to
        // the standard folder.
        QString map = LeesMap(ProgrammaSectie(), sleutel, QString());
        if (!map.isEmpty() && IsBruikbareMap(map, true)) return map;
        QString reden;
        map = MetSlash(basisMap) + submap;
        if (!EnsureDir(map, reden)) {
            map = MetSlash(StandaardDocumentMap()) + submap;
            // Not usable either: the folder is the answer, but it is not stored.
            if (!EnsureDir(map, reden)) return map;
        }
        // Storing the folder that worked lets the next call find it at the first test, as long as
        // it stays usable. This also holds for the fallback folder.
        SchrijfIniMap(ProgrammaSectie(), sleutel, map);
        return map;
    } catch (const std::exception& e) {
        // The failure is reported here and the result is empty, which is why callers test for an
        // empty folder before passing it on.
        FoutMelding(QStringLiteral("Getopslaggebied: ") + Tekst(e), true);
        return QString();
    }
}

void TOrvHoofdForm::ZetVerzendverslagMap(const QString& map)
{
    VerzendverslagMap = map;
    // An empty folder clears the window's own variable only; the print parts and the send files
    // keep the one they had.
    if (map.isEmpty()) return;
    OnderdeelStaat().VerzendverslagMap = map;
    ZetVerzendbestandenMap(map);
}

void TOrvHoofdForm::VerwerkIniBestand()
{
    TTavDbHoofdForm::VerwerkIniBestand();
    if (IsBeeindigd()) return;
    // The letters folder must be settled first, because its parent becomes the document folder
    // that the next calls build on. With letters in "C:/Data/Brieven", the text folder defaults to
    // "C:/Data/Teksten".
    BrievenMap = Getopslaggebied(QStringLiteral("Dir_Brieven"), GeefDocumentMap(), QStringLiteral("Brieven"));
    if (!BrievenMap.isEmpty()) ZetDocumentMap(QFileInfo(ZonderSlash(BrievenMap)).absolutePath());
    TekstenMap = Getopslaggebied(QStringLiteral("Dir_Teksten"), GeefDocumentMap(), QStringLiteral("Teksten"));
    ZetVerzendverslagMap(
        Getopslaggebied(QStringLiteral("Dir_Verzendverslag"), GeefDocumentMap(), QStringLiteral("Verzendverslagen")));
    // The print parts read the letters and the own text from the folders the user set.
    TOnderdeelStaat& afdruk = OnderdeelStaat();
    // The print parts keep their previous folder when none could be settled, instead of being
    // given an empty path.
    if (!BrievenMap.isEmpty()) afdruk.BrievenMap = BrievenMap;
    if (!TekstenMap.isEmpty()) afdruk.TekstenMap = TekstenMap;
    // The program's own covering letter, for an office that has none yet.
    if (QString fout; !afdruk.BrievenMap.isEmpty() && !PlaatsStandaardAanbiedingsbrief(afdruk.BrievenMap, fout))
        ErrorMessage(QStringLiteral("De standaard aanbiedingsbrief is niet geplaatst:") + QStringLiteral("\r\n") + fout,
                     TMsgDlgType::mtWarning, mb::OK, true, 0);
    DigiDMap = Getopslaggebied(QStringLiteral("EasyFileDir"), GeefDocumentMap(), QStringLiteral("DigiD XML"));
    KantoorMap = Getopslaggebied(QStringLiteral("Dir_Kantoor"), GeefDocumentMap(), QStringLiteral("Kantoor"));
    // KantoorMap must be known by now, since it is the base folder here. With an empty submap the
    // print settings default to the office folder itself.
    AfdrukinstellingenMap = Getopslaggebied(QStringLiteral("Afdrukinstellingen"), KantoorMap, QString());
    HuidigeMap() = Getopslaggebied(QStringLiteral("Dir_DitJaar"), GeefDocumentMap(), QStringLiteral("IB2021"));
    AfdrukSelectie = LeesIniTekst(ProgrammaSectie(), QStringLiteral("Afdrukken"), QString());
    // The "*" stands for "not found". It makes the second section the fallback, and if that has no
    // name either, DorlinGeinstalleerd becomes false below without a look at the disk.
    DorlinProgramma = LeesIniTekst(QStringLiteral("Dorlin2022"), QStringLiteral("Programma_naam"), QStringLiteral("*"));
    if (DorlinProgramma == QLatin1String("*"))
        DorlinProgramma = LeesIniTekst(QStringLiteral("Dorlin2022 Voorlopige versie"), QStringLiteral("Programma_naam"),
                                       QStringLiteral("*"));
    DorlinGeinstalleerd = DorlinProgramma != QLatin1String("*") && QFileInfo::exists(DorlinProgramma);
    DorlinUitstelMap = LeesIniTekst(QStringLiteral("Dorlin2022"), QStringLiteral("Dir_Uitstel"), QStringLiteral("*")).left(255);
}

void TOrvHoofdForm::StartHetProgramma()
{
    TTavDbHoofdForm::StartHetProgramma();
    if (IsBeeindigd()) return;
    // Needs the TekstenMap that VerwerkIniBestand has set. ToonOpslaggebieden builds the same path
    // after a change, so the two must stay alike.
    WinRtf().SetOpslagMap(MetSlash(TekstenMap) + QStringLiteral("tijdelijke bestanden/"));
    TXbrlSoftwareTeksten& xbrl = XbrlSoftwareTeksten();
    xbrl = {QStringLiteral("XORV"), GeefVersie(), QStringLiteral("W"), QStringLiteral("XBORV"), GeefVersie()};
    LeesSoftwareRegistratie(Instellingen().NetwerkIni());
    // The first test asks whether a notice function is registered at all; calling an empty one
    // would throw. The -1 is what UpdateMeldingTonen gets when the setting is absent.
    if (UpdateMelding() && UpdateMeldingTonen(GeefVersie(), QDate::currentDate(),
                                              LeesIniGetal(ProgrammaSectie(), QStringLiteral("UpdateMelding"), -1)))
        UpdateMelding()(this);
}

QString TOrvHoofdForm::GeefProductNamen()
{
    return OrvProductNamen(TTavDbHoofdForm::GeefProductNamen(), QDate::currentDate());
}

// ------------------------------------------------------------- caption

QString TOrvHoofdForm::GeefNaamRegel(int persoon) const
{
    if (!PersoonGegevens().RecordsAangemaakt()) return {};
    return NaamRegel(PersoonVeld(persoon, kKlantnummerVeld), PersoonNaam(persoon));
}

void TOrvHoofdForm::VulCaption()
{
    LogStap(QStringLiteral("TOrvHoofdForm.VulCaption"));
    const QString basis = VervangJaarCodes(GeefWeergaveNaam() + QLatin1Char(' ') + GetVersieNummer(), this);
    const QString bestand = ::GeefBestandsnaam(HuidigBestand());
    // With no open file or no person records, the title is just the program name and version, and
    // the header is cleared so that no earlier client's name stays behind.
    if (bestand.isEmpty() || !PersoonGegevens().RecordsAangemaakt()) {
        if (Kop) Kop->SetCaption(QString());
        setWindowTitle(basis);
        return;
    }
    QString caption = basis + QStringLiteral("  ") + bestand;
    int persoon = m_huidigePersoon;
    // On the annual accounts, and on the investments while they show an
    // enterprise's, the window names the enterprise's annual accounts and
    // the header its owner (both persons for a joint enterprise).
    if (const TOnderneming* o = OndernemingOpScherm()) {
        // The name in the enterprise's link record is used if there is one. When it is empty or
        // "*", the name is derived from the return's own file name.
        const QString link = o->Link.Tekst(olr::Bestandsnaam, 40);
        caption = basis + QStringLiteral("  ") +
                  (link.isEmpty() || link == QLatin1String("*") ? ::GeefBestandsnaam(AangifteJaarstukBestand(bestand))
                                                                  : link);
        if (!AlleenLezen) caption += OndernemingToevoeging(o->KoppelStatus, o->Houder);
        // Owner 0 or 1 is one person and 2 means both. A value outside 0 to 2 falls back to person
        // 0, so that GeefNaamRegel is not asked for a person that does not exist.
        persoon = o->Eigenaar() >= 0 && o->Eigenaar() <= 2 ? o->Eigenaar() : 0;
    }
    if (Kop) {
        if (persoon == 2) Kop->SetCaption(GeefNaamRegel(0) + QStringLiteral("\r\n") + GeefNaamRegel(1));
        else Kop->SetCaption(GeefNaamRegel(persoon));
    }
    // Added last, so the read-only mark ends the title both for a return and for an enterprise's
    // annual accounts.
    if (AlleenLezen) caption += AlleenLezenToevoeging(IsUitgenomen);
    setWindowTitle(caption);
}

const TOnderneming* TOrvHoofdForm::OndernemingOpScherm()
{
    // The answer depends on the active screen and its page, so it can change without another
    // enterprise being chosen; VulCaption has to run again before the title shows that.
    TTavSubForm* scherm = ActieveSubForm();
    const TOnderneming* o = Ondernemingen().Huidige();
    if (!scherm || !o) return nullptr;
    const QString naam = scherm->GeefWeergaveNaam();
    if (naam == QLatin1String("Jaarstukken")) return o;
    // The investments' overview and their enterprise lists (pages 0 to 3)
    // show the enterprise's figures once it has annual accounts.
    if (naam == QLatin1String("Investeringen") && scherm->HuidigePagina() >= 0 && scherm->HuidigePagina() <= 3 &&
        HeeftJaarstuk(*o))
        return o;
    return nullptr;
}

void TOrvHoofdForm::ZetHuidigePersoon(int persoon)
{
    // Nothing is redone for the same person, which spares a new caption and period end.
    if (persoon == m_huidigePersoon) return;
    m_huidigePersoon = persoon;
    VulCaption();
    // Only a single person has a period end to set; for other values, such as 2 for both persons,
    // the last one stays.
    if (persoon == 0 || persoon == 1) ZetPeriodeEinde(persoon);
}

void TOrvHoofdForm::ZetPeriodeWeergave(int periode) { m_huidigePeriode = periode; }

// ------------------------------------------------------------- the return

bool TOrvHoofdForm::VraagOpslaan()
{
    // A return without a client goes on without the start screen. It still
    // gets the question when something was typed (typed data is never
    // dropped unasked), and its claim is released as for any other return.
    const bool zonderKlant = KlantID(0) == 0;
    const bool antwoord = TTavDbHoofdForm::VraagOpslaan();
    // zonderKlant was read before the base call, so it still describes the return the question was
    // about, even if that call changed what is in memory. After a refusal the user stays on the
    // current screen.
    if (antwoord && !AlleenLezen && !zonderKlant) ToonStartScherm();
    return antwoord;
}

int32_t TOrvHoofdForm::BerekenOptimalisatieTotaal()
{
    TRekenZijArrays& zij = RekenGegevens().Zij;
    int32_t totaal = Item(zij.SectieBlokKeuze(0, 0, 0), 0, 417);
    // The partner's amount counts only when there is a partner: 1200 and 300 give 1500, while
    // without a partner the total stays 1200. The checked addition keeps an overflow from wrapping
    // round unnoticed.
    if (RekenToestand().PartnerAanwezig) totaal = ib::ChkAdd(totaal, Item(zij.SectieBlokKeuze(1, 0, 0), 1, 417));
    return totaal;
}

void TOrvHoofdForm::Calchoofdform()
{
    // The current enterprise's investment deductions of both persons, then
    // its annual accounts into its link record, so that the recalculation
    // reads the enterprise's current figures.
    TOndernemingen& ondernemingen = Ondernemingen();
    if (ondernemingen.HuidigeIndex() >= 0) {
        TOnderneming& onderneming = ondernemingen.HuidigeOnderneming();
        BerekenInvesteringsaftrekPersoon(onderneming, 0);
        BerekenInvesteringsaftrekPersoon(onderneming, 1);
        NeemAangiftegegevensOver(onderneming);
    }
    LaadKaartenEnHerbereken();
    // With no change in the return, the optimiser's mark and the remembered total stay as they
    // are.
    if (!AangifteGewijzigd()) return;
    const QString merk = AlgemeenAntwoord(kOptimalisatieAntwoord);
    // On "u" the new total is kept as the reference and the mark becomes "j". If the reference is
    // 5000 and a later recalculation gives 4800, the mark is cleared. A return to 5000 does not
    // bring it back, because an empty mark matches neither branch.
    if (merk == QLatin1String("u")) {
        ZetAlgemeenAntwoord(kOptimalisatieAntwoord, QStringLiteral("j"));
        OptimalisatieTotaal = BerekenOptimalisatieTotaal();
    } else if (merk == QLatin1String("j") && BerekenOptimalisatieTotaal() != OptimalisatieTotaal) {
        ZetAlgemeenAntwoord(kOptimalisatieAntwoord, QString());
    }
}

bool TOrvHoofdForm::ev_GebruikerGegevens()
{
    const bool gelukt = TTavDbHoofdForm::ev_GebruikerGegevens();
    TTavDataModule* dm = DataModule();
    // Runs whether or not the base succeeded, and the result reports the base's outcome only.
    // Without a connection the current user is passed as 0.
    LaadKantoorEnGebruikers(Invoer(0, b_KantoorID), Invoer(0, b_BehandeldID),
                            dm && dm->IsVerbonden() ? static_cast<qint32>(GeefGebruikerID()) : 0);
    return gelukt;
}

void TOrvHoofdForm::OpenAllesEnRekenDoor()
{
    TTavDbHoofdForm::OpenAllesEnRekenDoor();
    // Taken afresh for the opened return. Otherwise Calchoofdform would compare a return already
    // marked "j" with the total of the one before it and clear the mark.
    OptimalisatieTotaal = BerekenOptimalisatieTotaal();
    LeesRapportageInstellingen();
}

void TOrvHoofdForm::VerversWaarschuwingen()
{
    // Raised before the base refresh, so a status update that runs during it already finds the
    // flag.
    StatusRegels.VernieuwBijControle = true;
    TTavDbHoofdForm::VerversWaarschuwingen();
}

void TOrvHoofdForm::VoegControleWaarschuwingenToe()
{
    // The status lines are brought up to date before the return's checks add their warnings, and
    // the base's warnings come last.
    StatusRegels.StatusBijwerkenAlsNodig();
    ControleerAangifte(TocWaarschuwingen, 0, 1);
    TTavDbHoofdForm::VoegControleWaarschuwingenToe();
}

void TOrvHoofdForm::ResetAlles()
{
    StatusRegels.Reset();
    VjDocumentID = 0;
    TTavDbHoofdForm::ResetAlles();
    // Raised after both resets, so neither can leave it lowered for the next return.
    StatusRegels.VernieuwBijControle = true;
}

int TOrvHoofdForm::GeefAangifteID()
{
    // A reference into StatusRegels, so the id found below is remembered for the next call and the
    // database is not asked again.
    qint32& id = StatusRegels.AangifteID[0];
    if (id != 0) return id;
    TTavDataModule* dm = DataModule();
    const qint32 klant = KlantID(0);
    if (!dm || !dm->IsVerbonden() || klant == 0) return 0;
    try {
        id = GetAangifteID(*dm, klant, 2021, 40, 1, 0);
    } catch (const std::exception& e) {
        // After a failure the id is still 0, so the method returns 0 and the next call tries the
        // query again.
        FoutMelding(QStringLiteral("fout in GetAangifteIDs: \r\n") + Tekst(e));
    }
    return id;
}

int TOrvHoofdForm::GeefVorigJaarAangifteID()
{
    TTavDataModule* dm = DataModule();
    const qint32 klant = KlantID(0);
    // Unlike GeefAangifteID, this asks the database on each call and lets an exception go through
    // to the caller.
    return !dm || !dm->IsVerbonden() || klant == 0 ? 0 : GetAangifteID(*dm, klant, 2020, 40, 1, 0);
}

void TOrvHoofdForm::LeesAangifte()
{
    // SchrijfAangifte makes the same choice between buffer and file, so a change of storage must
    // be made in both.
    if (Databasedocument) LeesAangifteInhoud(Documentbuffer, DocumentID);
    else LeesAangifteBestand(BestandMetExtensie(HuidigBestand(), GeefExtensie()));
}

void TOrvHoofdForm::SchrijfAangifte()
{
    if (Databasedocument) {
        // The buffer changes only once the whole stream is made.
        Documentbuffer = SchrijfAangifteInhoud();
    } else {
        SchrijfAangifteBestand(HuidigBestand() + QLatin1Char('.') + GeefExtensie());
    }
}

// The form reads the return itself only when there is no Persoon screen. SlaAlleSubFormsOp uses
// the same test for writing, so the two conditions must change together.
void TOrvHoofdForm::LeesAlleSubForms()
{
    // The stream first: the screens read their parts from the loaded return.
    if (!GeefSubForm(kPersoonScherm)) LeesAangifte();
    LeesVolgjaarDocument();
    TTavDbHoofdForm::LeesAlleSubForms();
}

void TOrvHoofdForm::SlaAlleSubFormsOp()
{
    if (!AlleenLezen) VolgSamenvoeging();
    TTavDbHoofdForm::SlaAlleSubFormsOp();
    // Comes after the base call, so what the screens store in the return is included in the stream
    // written here.
    if (!GeefSubForm(kPersoonScherm)) SchrijfAangifte();
    // A database return stores its next-year document in the transaction
    // of its own store (SlaDocumentOp), never before it.
    if (!(Databasedocument && OpslagModus() != 0)) SchrijfVolgjaarDocument();
}

bool TOrvHoofdForm::MagSluiten()
{
    // Every screen is asked as well, also after the save question refused.
    const bool opgeslagen = VraagOpslaan();
    const bool schermen = TTavDbHoofdForm::MagSluiten();
    // Both answers are kept in variables first; joining the calls directly with && would skip the
    // screens after a refusal.
    return opgeslagen && schermen;
}

// ------------------------------------------------------------- messages

bool TOrvHoofdForm::event(QEvent* e)
{
    if (IsTavBericht(e, tavbericht::VervolgActie)) {
        // LParam picks the follow-up step. An unknown number does nothing, but the message still
        // counts as handled and does not reach the base.
        switch (static_cast<TTavBericht*>(e)->LParam) {
            case 1: Afdrukken(); break;
            case 2: TavHoofdFrame1->Actie(QStringLiteral("axConverteren"))->trigger(); break;
            case 5: ToonSectie(QStringLiteral("Jaarstukken")); break;
            default: break;
        }
        return true;
    }
    if (IsTavBericht(e, tavbericht::Bestandsbeheer)) {
        // Messages still waiting are dealt with first, so that they do not arrive while the file
        // manager is being opened.
        VerwerkWachtendeBerichten();
        TavHoofdFrame1->Actie(QStringLiteral("axBestandsbeheerGroot"))->trigger();
        return true;
    }
    if (IsTavBericht(e, tavbericht::ToonVerzendModule)) {
        VerwerkWachtendeBerichten();
        TavHoofdFrame1->ToonRvxOfVerzendlijst();
        return true;
    }
    return TTavDbHoofdForm::event(e);
}
