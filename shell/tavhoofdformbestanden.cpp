// The open return of the main window: opening a return file or document,
// saving, saving under another name, the read-only state, the question to
// save changes, closing the return in memory, the caption, the list of
// recently opened documents and the five-minute save.

#include "shell/tavhoofdform.h"

#include "foundation/bestanden.h"
#include "foundation/errormessage.h"
#include "foundation/formhulp.h"
#include "foundation/tavfout.h"
#include "shell/aangifteopslag.h"
#include "shell/openaangifte.h"
#include "shell/tavsubform.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <limits>

namespace {

constexpr int kHelpOpslaan = 205;

// Reads what() as UTF-8, so an exception text in another encoding would show wrong characters in
// the messages below.
QString Tekst(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Stops the five-minute timer for the duration of an operation and restores
// its previous state on every way out.
class TTimerPauze {
public:
    // The member initialiser reads isActive() before the body stops the timer; the other way round
    // m_aan would always be false. Pauses may be nested, as when AutomatischOpslaan calls
    // OpslaanBestand: the inner one finds the timer stopped and leaves it so, and the outer one
    // restarts it.
    explicit TTimerPauze(QTimer& timer) : m_timer(timer), m_aan(timer.isActive()) { m_timer.stop(); }
    ~TTimerPauze()
    {
        // start() begins a full new interval, so the next timed save is counted from the end of
        // the operation and not from the previous tick.
        if (m_aan) m_timer.start();
    }

private:
    QTimer& m_timer;
    bool m_aan;
};

// Sets a flag for the duration of an operation.
class TVlagAan {
public:
    // The destructor sets the flag to false and does not restore an earlier value, so two of these
    // on the same flag must not be nested: the inner one would switch it off too early.
    explicit TVlagAan(bool& vlag) : m_vlag(vlag) { m_vlag = true; }
    ~TVlagAan() { m_vlag = false; }

private:
    bool& m_vlag;
};

}  // namespace

// ------------------------------------------------------------- identity

QString TTavHoofdForm::GeefBackupExtensie() const { return BackupExtensie(GeefExtensie()); }

QString TTavHoofdForm::GeefBestandsnaam() const { return HuidigBestand(); }

// The leading :: picks the free function; without it the call would look for a member with three
// parameters. In conversion mode the function is told so, because the mode is passed along with
// the extension.
QString TTavHoofdForm::ZonderExtensie(const QString& naam) const
{
    return ::ZonderExtensie(naam, GeefExtensie(), IsConversieModus());
}

// A database document counts as open by its ID, a file by its name. A new return that has neither
// is therefore not open, and KanOpslaan refuses it, although Opslaan itself would lead it to
// OpslaanAls.
bool TTavHoofdForm::DocumentGeopend() { return Databasedocument ? DocumentID != 0 : !HuidigBestand().isEmpty(); }

bool TTavHoofdForm::KanOpslaan()
{
    if (!DocumentGeopend()) return false;
    // Without an active screen nothing forbids saving; with one, that screen's own read-only state
    // decides and not the window's AlleenLezen.
    return !m_actieveSubForm || !m_actieveSubForm->IsAlleenLezen();
}

int TTavHoofdForm::SlaDocumentOp(int documentID)
{
    // Only the database main window can store a document.
    (void)documentID;
    throw ETavFout(QStringLiteral("Er is geen verbinding met de database om het document op te slaan"));
}

void TTavHoofdForm::VulCaption()
{
    LogStap(QStringLiteral("TTavHoofdForm.VulCaption"));
    setWindowTitle(CaptionTekst(VervangJaarCodes(GeefWeergaveNaam(), this), GetVersieNummer(), HuidigBestand(),
                                AlleenLezen, Vergrendeling));
}

void TTavHoofdForm::ZetAlleenLezen(bool alleenLezen)
{
    // An unchanged value stops here, so the screens, the caption and the listener are reached on a
    // real change only. Code that must set the screens in any case, such as ResetAlles, has to do
    // so itself.
    if (AlleenLezen == alleenLezen) return;
    AlleenLezen = alleenLezen;
    for (const auto& [naam, form] : m_subForms) form->ZetAlleenLezen(alleenLezen);
    VulCaption();
    if (OnAlleenLezenGewijzigd) OnAlleenLezenGewijzigd(alleenLezen);
}

// ------------------------------------------------------ closing the return

void TTavHoofdForm::ResetAlles()
{
    // From here on the old name is gone. A caller that still needs it, to release its claim or to
    // read the same return again, must copy or use it before the reset.
    HuidigBestand().clear();
    DocumentOmschrijving.clear();
    ZetDocumentID(0);
    AangifteGewijzigd() = false;
    VulCaption();

    WisNotities();
    PaginaWaarschuwingen.Leeg();
    TocWaarschuwingen.Leeg();
    m_toc.WisHistorie();
    ZetAlleenLezen(false);
    Vergrendeling = 0;

    // The whole return in memory, then every screen's own part of it.
    LeegOpenAangifte();
    for (const auto& [naam, form] : m_subForms) {
        // Repeated here because ZetAlleenLezen above does nothing when the window was already
        // writable, while a single screen may still be read-only. The qualified name runs the base
        // class version, also for a screen that has its own.
        form->TTavSubForm::ZetAlleenLezen(false);
        form->WisGegevens();
    }
    VorigTijdstip = QDateTime::currentDateTimeUtc();

    // The run state is made to say that no document is open, under the same two keys that
    // WerkRecenteBestandenBij fills. A failure to write it is reported and does not stop the
    // reset.
    if (!ZonderVragen && m_instellingen.Inibestand()) {
        try {
            SchrijfRunStaat(QStringLiteral("Huidige_Bestand"), QString());
            SchrijfRunStaat(QStringLiteral("Huidig_DocumentID"), QStringLiteral("0"));
        } catch (const std::exception& e) {
            FoutMelding(QStringLiteral("ResetAlles - Fout bij bijwerken inibestand\r\n") + Tekst(e));
        }
    }
    VerversNodig() = true;
}

void TTavHoofdForm::WisNotities()
{
    for (const auto& [naam, form] : m_subForms) form->WisPaginaNotities();
    Notities.clear();
}

// ------------------------------------------------------------ reading

bool TTavHoofdForm::ControleerBestand(const QString& volledigeNaam)
{
    // True means the file exists, not that it is writable: a read-only file is accepted and turns
    // the window read-only. A missing file or an error while checking gives false. Nothing is read
    // or claimed here; BestandsToegang follows in the callers.
    try {
        if (QFileInfo::exists(volledigeNaam)) {
            Vergrendeling = 0;
            if (IsAlleenLezen(volledigeNaam) == 0) {
                ZetAlleenLezen(false);
            } else if (BezigMetHerladen) {
                // During a reload the attribute is taken off the file instead of making the window
                // read-only. The window state needs no change here, since Leesgegevens has just
                // reset it to writable.
                VerwijderBestandsKenmerken(volledigeNaam, kenmerk::AlleenLezen);
            } else {
                // The warning is left out in silent mode and also when no questions may be asked;
                // the message about a missing file below looks at silent mode only.
                if (!StilleModus && !ZonderVragen)
                    ToonMelding(volledigeNaam + QStringLiteral("\r\n") + QStringLiteral("Dit is een alleen-lezen bestand.") +
                                    QStringLiteral("\r\n") +
                                    QStringLiteral("Veranderingen die u maakt kunnen niet worden opgeslagen. "),
                                TMsgDlgType::mtWarning, mb::OK, 0);
                ZetAlleenLezen(true);
            }
            return true;
        }
        if (!StilleModus)
            ToonMelding(QStringLiteral("Bestand ") + volledigeNaam + QStringLiteral(" niet gevonden"), TMsgDlgType::mtError,
                        mb::OK, 0);
        return false;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij controle bestand:\r\n") + Tekst(e), TMsgDlgType::mtError, mb::OK, StilleModus, 0);
        return false;
    }
}

// Replaces the open return by the one in the file: reset, check, claim, read and calculate. The
// old return is dropped before the new file is checked, so a caller with unsaved changes must go
// through VraagOpslaan first, and a false result leaves no return open.
bool TTavHoofdForm::Leesgegevens(const QString& bestandsnaam)
{
    TTimerPauze pauze(m_opslagTimer);
    LogStap(QStringLiteral("TTavHoofdForm.Leesgegevens"));
    // A copy: the name may be the open return's own, which the reset empties.
    const QString gevraagd = bestandsnaam;
    ResetAlles();
    const QString naam = ZonderExtensie(gevraagd);
    // Callers pass the name both ways: HerlaadDocument without the extension, Openen with it as
    // chosen in the dialog. Stripping it and adding it again gives one form for the check on disk,
    // while the claim and HuidigBestand use the bare name.
    const QString bestand = naam + QLatin1Char('.') + GeefExtensie();
    if (!ControleerBestand(bestand)) return false;
    // From here the claim on the name is held, and the catch block below has to release it when
    // reading fails.
    if (!BestandsToegang(naam)) return false;
    try {
        HuidigeMap() = QFileInfo(naam).absolutePath();
        // The name must be set before the reading starts: the notes file takes its name from it,
        // and OpenNotities does nothing while it is empty.
        HuidigBestand() = naam;
        Databasedocument = false;
        ZetDocumentID(0);
        OpenAllesEnRekenDoor();
        return true;
    } catch (const std::exception& e) {
        // Released before the reset, because ResetAlles empties HuidigBestand and the claim could
        // then no longer be found by name.
        BestandVrijgeven(HuidigBestand());
        // An error that was already reported deeper down gets no second message.
        if (!AlGemeld(e))
            ErrorMessage(QStringLiteral("Fout bij openen van ") + bestand + QStringLiteral("\n\r") + Tekst(e) +
                             QStringLiteral("\n\r") + QStringLiteral("Let op: Gegevens kunnen onjuist zijn."),
                         TMsgDlgType::mtError, mb::OK, StilleModus, 0);
        ResetAlles();
        // A batch run gets the exception itself, after the cleaning up, so that it can tell an
        // error while reading from a file that was merely refused.
        if (BatchModus) throw;
        return false;
    }
}

void TTavHoofdForm::LeesAlleSubForms()
{
    // The order matters: OpenNotities fills the loose list with the stored lines, and
    // VoorzieVanNotities then takes out the entries that belong to a screen and hands them to its
    // pages.
    OpenNotities();
    for (const auto& [naam, form] : m_subForms) form->LeesGegevens();
    VoorzieVanNotities();
}

void TTavHoofdForm::OpenAllesEnRekenDoor()
{
    LogStap(QStringLiteral("TTavHoofdForm.OpenAllesEnRekenDoor"));
    // Each screen is read before the main calculation runs, and the active screen is calculated
    // after it. An exception on the way skips the recent list, so a return that could not be read
    // is not put on it.
    LeesAlleSubForms();
    Calchoofdform();
    if (m_actieveSubForm) {
        m_actieveSubForm->Bereken();
        m_actieveSubForm->VoorVerversen();
    }
    WerkRecenteBestandenBij();
}

bool TTavHoofdForm::OpenBestand(const QString& volledigeNaam)
{
    // Only checks the file and claims it; the return in memory is not read again. Openen uses this
    // to get back the claim on a return that is still loaded. When the check or the claim fails,
    // the return in memory is dropped, since the window may no longer store it.
    if (ControleerBestand(volledigeNaam) && BestandsToegang(volledigeNaam)) return true;
    ResetAlles();
    return false;
}

bool TTavHoofdForm::OpenDocument(int documentID)
{
    // The same for a database document: check the ID and claim it, without reading, and drop the
    // return when either fails.
    if (BestandOk(documentID) && BestandsToegang(documentID)) return true;
    ResetAlles();
    return false;
}

void TTavHoofdForm::HerstelBestandNaCrash(const QString& bestandsnaam)
{
    if (bestandsnaam.isEmpty()) return;
    // Gives up a claim still standing under this name, so that it cannot keep BestandsToegang in
    // Leesgegevens from granting a new one.
    BestandVrijgeven(bestandsnaam);
    Leesgegevens(bestandsnaam);
}

bool TTavHoofdForm::HerlaadDocument()
{
    // The screens write their changes away first, because reading the file again starts with a
    // reset that empties every screen.
    if (AangifteGewijzigd()) SlaAlleSubFormsOp();
    bool gelukt;
    {
        // The inner block ends the flag as soon as the reading is over. While it is on,
        // ControleerBestand removes a read-only attribute instead of obeying it.
        TVlagAan bezig(BezigMetHerladen);
        if (Databasedocument) gelukt = LeesGegevens(DocumentID);
        else gelukt = Leesgegevens(HuidigBestand());
    }
    // A re-read that found the return in another user's hands and opened it
    // read-only stays read-only: this window holds no claim to store it.
    if (!gelukt) ZetAlleenLezen(true);
    return gelukt;
}

// ------------------------------------------------------------- saving

void TTavHoofdForm::SlaAlleSubFormsOp()
{
    for (const auto& [naam, form] : m_subForms)
        if (!form->IsAlleenLezen()) form->SchrijfGegevens();
}

// The one place where a save is carried out, shared by Opslaan, OpslaanAls and the timed save. It
// asks nothing and catches nothing: the callers check the conditions beforehand and report the
// exception.
void TTavHoofdForm::OpslaanBestand()
{
    TTimerPauze pauze(m_opslagTimer);
    VerversNodig() = true;
    if (m_actieveSubForm) {
        m_actieveSubForm->VoorVerversen();
        m_actieveSubForm->Bereken();
    }
    // Calculated before the screens write, so that the stored figures are the results of the
    // latest input.
    Calchoofdform();
    SlaAlleSubFormsOp();
    SchrijfNotities();
    if (Databasedocument) {
        // The returned ID becomes the current one, so a document stored for the first time is
        // known by its new ID from here on.
        ZetDocumentID(SlaDocumentOp(DocumentID));
    } else if (BezigMetVergrendelen) {
        // The attribute is set after the writing, since a file that is already read-only could not
        // be written. This happens only for a file, and only within OpslaanEnVergrendel.
        PlaatsBestandsKenmerken(HuidigBestand() + QLatin1Char('.') + GeefExtensie(), kenmerk::AlleenLezen);
    }
    // Reached only when no step above raised. After a failed save the return stays marked changed,
    // and VraagOpslaan relies on that.
    AangifteGewijzigd() = false;
}

bool TTavHoofdForm::Opslaan()
{
    // An input field that cannot be completed stops the save before anything is written.
    if (m_actieveSubForm && !m_actieveSubForm->RondInvoerAf()) return false;
    if (HuidigBestand().isEmpty() && !Databasedocument) return OpslaanAls();
    bool gelukt = false;
    // Refused only when both the window and the active screen are read-only. If the active screen
    // is still writable the save goes on, and SlaAlleSubFormsOp skips the screens that are not.
    if (AlleenLezen && m_actieveSubForm && m_actieveSubForm->IsAlleenLezen()) {
        ToonMelding(QStringLiteral("Dit is een alleen-lezen bestand en kan niet worden opgeslagen"), TMsgDlgType::mtWarning,
                    mb::OK, 0);
    } else {
        try {
            OpslaanBestand();
            gelukt = true;
        } catch (const std::exception& e) {
            ErrorMessage(QStringLiteral("Fout bij het opslaan van ") + HuidigBestand() + QStringLiteral("\n") +
                             QStringLiteral("\r") + Tekst(e),
                         TMsgDlgType::mtError, mb::OK | mb::Help, false, kHelpOpslaan);
        }
    }
    if (m_actieveSubForm) m_actieveSubForm->VerversVerzoek();
    return gelukt;
}

// Returns the chosen path, or an empty text when the user cancels. It asks and checks only; the
// claim on the name and the writing are up to OpslaanAls.
QString TTavHoofdForm::KiesOpslagBestand(const QString& voorstel)
{
    const QString ext = GeefExtensie();
    QFileDialog dialoog(this);
    dialoog.setAcceptMode(QFileDialog::AcceptSave);
    dialoog.setFileMode(QFileDialog::AnyFile);
    dialoog.setNameFilter(BestandsTitel + QStringLiteral(" (*.") + ext + QLatin1Char(')'));
    dialoog.setDefaultSuffix(ext);
    dialoog.setDirectory(HuidigeMap());
    dialoog.selectFile(voorstel);
    if (dialoog.exec() != QDialog::Accepted || dialoog.selectedFiles().isEmpty()) return QString();
    const QString gekozen = dialoog.selectedFiles().first();
    // A file that may not be written is refused, as the dialog of the old program did.
    if (QFileInfo::exists(gekozen) && IsAlleenLezen(gekozen) != 0) {
        ToonMelding(gekozen + QStringLiteral("\r\n") + QStringLiteral("Dit is een alleen-lezen bestand."),
                    TMsgDlgType::mtWarning, mb::OK, kHelpOpslaan);
        // Asks again with the same proposal until the user picks a file that may be written or
        // cancels.
        return KiesOpslagBestand(voorstel);
    }
    return gekozen;
}

bool TTavHoofdForm::OpslaanAls()
{
    // Not available in database mode, nor while the active page cannot be left.
    if (GetDatabaseMode() || !VerlaatActievePagina()) return false;
    TTimerPauze pauze(m_opslagTimer);
    // The old identity is kept in three values, because the loop overwrites the current one before
    // it is known whether the new name will do. Databasedocument needs no copy: it follows from
    // the old ID being other than 0.
    const QString oudBestand = HuidigBestand();
    const QString oudeMap = HuidigeMap();
    const int oudID = DocumentID;
    bool gelukt = false;
    // The loop ends in two ways: the user cancels, or the save succeeds. A refused name, a refused
    // claim and a failed write each lead back to the dialog.
    for (;;) {
        // After a refused name HuidigBestand still holds it, so the dialog proposes that name
        // again for correction. An unnamed return starts as Naamloos.
        const QString voorstel = (HuidigBestand().isEmpty() ? QStringLiteral("Naamloos") : HuidigBestand()) +
                                 QLatin1Char('.') + GeefExtensie();
        const QString gekozen = KiesOpslagBestand(voorstel);
        if (gekozen.isEmpty()) {
            // Cancelled: the return keeps its name (also after a refused
            // one) and stays marked changed, so its changes are asked for
            // again rather than dropped without a question.
            HuidigBestand() = oudBestand;
            HuidigeMap() = oudeMap;
            ZetDocumentID(oudID);
            Databasedocument = oudID != 0;
            break;
        }
        HuidigeMap() = QFileInfo(gekozen).absolutePath();
        HuidigBestand() = ZonderExtensie(gekozen);
        ZetDocumentID(0);
        Databasedocument = false;
        if (!ControleerBestandsnaam(HuidigBestand())) continue;
        // Compared without regard to case: saving "Jan" as "jan" counts as the same file, whose
        // claim this window already holds, so no second claim is made and none is released
        // afterwards.
        const bool andereNaam = HuidigBestand().compare(oudBestand, Qt::CaseInsensitive) != 0;
        if (andereNaam && !BestandsToegang(HuidigBestand())) continue;
        try {
            // Must come before the save, because SlaAlleSubFormsOp skips read-only screens. A
            // return that was opened read-only thus becomes writable under its new name.
            if (AlleenLezen) ZetAlleenLezen(false);
            OpslaanBestand();
            // The old claim is given up only now that the new copy is stored; after a failure the
            // return falls back on its old identity and still needs it.
            if (oudID != 0) BestandVrijgeven(oudID);
            else if (andereNaam && !oudBestand.isEmpty()) BestandVrijgeven(oudBestand);
            WerkRecenteBestandenBij();
            // Needed besides the call above, which leaves the caption alone in batch mode.
            VulCaption();
            gelukt = true;
            break;
        } catch (const std::exception& e) {
            ErrorMessage(QStringLiteral("Fout bij het opslaan van ") + HuidigBestand() + QStringLiteral("\n") +
                             QStringLiteral("\r") + Tekst(e),
                         TMsgDlgType::mtError, mb::OK, false, kHelpOpslaan);
            // Under another name the new claim is released and the old identity put back before
            // the dialog returns. Under the same name there is nothing to undo, and the claim
            // stays.
            if (andereNaam) {
                BestandVrijgeven(HuidigBestand());
                HuidigBestand() = oudBestand;
                HuidigeMap() = oudeMap;
                ZetDocumentID(oudID);
                Databasedocument = oudID != 0;
            }
        }
    }
    if (m_actieveSubForm) m_actieveSubForm->VerversVerzoek();
    return gelukt;
}

bool TTavHoofdForm::OpslaanEnVergrendel()
{
    if (AlleenLezen) return false;
    bool gelukt;
    {
        // Covers the whole of Opslaan, including the detour through OpslaanAls for an unnamed
        // return, so that OpslaanBestand puts the attribute on the file under its final name.
        TVlagAan bezig(BezigMetVergrendelen);
        gelukt = Opslaan();
    }
    if (!gelukt) return false;
    // A read-only return needs no claim. The window is made read-only after the save, since its
    // screens would otherwise be skipped.
    if (DocumentID != 0) BestandVrijgeven(DocumentID);
    else if (!HuidigBestand().isEmpty()) BestandVrijgeven(HuidigBestand());
    ZetAlleenLezen(true);
    return true;
}

bool TTavHoofdForm::AutomatischOpslaan()
{
    if (AlleenLezen || BatchModus || ZonderVragen || m_afsluiten) return false;
    // Keeps the timer from firing again while the waiting messages are handled or an error message
    // is open.
    TTimerPauze pauze(m_opslagTimer);
    TelWerktijd();
    // An unnamed return is passed over, because saving it would need the file dialog. The working
    // time has been counted by then, also when there is nothing to save.
    if (!AangifteGewijzigd() || !VoorkeurAutomatischOpslaan || HuidigBestand().isEmpty()) return false;
    try {
        VerwerkWachtendeBerichten();
        OpslaanBestand();
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("Fout bij het opslaan van ") + HuidigBestand() + QStringLiteral("\n") +
                         QStringLiteral("\r") + Tekst(e),
                     TMsgDlgType::mtError, mb::OK, false, kHelpOpslaan);
        return false;
    }
}

// ------------------------------------------------------ the save question

bool TTavHoofdForm::VraagOpslaan()
{
    // True means the caller may replace or close the return. These first two exits answer without
    // saving and without releasing a claim; the other way to true, at the end, does release it.
    if (AlleenLezen && m_actieveSubForm && m_actieveSubForm->IsAlleenLezen()) return true;
    if (ZonderVragen) return true;
    // With a dialog open the return cannot be left: the user hears a beep and the caller must
    // stop.
    if (m_actieveDialoog) {
        QApplication::beep();
        return false;
    }
    if (m_actieveSubForm && !m_actieveSubForm->RondInvoerAf()) return false;
    TelWerktijd();
    bool doorgaan;
    if (!AangifteGewijzigd()) {
        doorgaan = true;
    } else if (VoorkeurAutomatischOpslaan) {
        Opslaan();
        // The flag decides and not the result of Opslaan: a failed save or a cancelled file dialog
        // leaves it set, and the return then stays open.
        doorgaan = !AangifteGewijzigd();
    } else {
        const int antwoord = ToonMelding(
            GeefWeergaveNaam() + QStringLiteral(" : U heeft gegevens gewijzigd") + QStringLiteral("\n\r") +
                QStringLiteral("maar het bestand nog niet opgeslagen.") + QStringLiteral("\n\r") +
                QStringLiteral("Wilt u het bestand opslaan?"),
            TMsgDlgType::mtConfirmation, mb::Yes | mb::No | mb::Cancel, kHelpOpslaan);
        if (antwoord == mr::Yes) {
            if (!Opslaan()) {
                // After a save that failed or was cancelled the changes must be asked for again
                // next time, whatever the attempt did to the flag.
                AangifteGewijzigd() = true;
                doorgaan = false;
            } else {
                doorgaan = !AangifteGewijzigd();
            }
        } else if (antwoord == mr::No) {
            // Clearing the flag gives the changes up. They stay in memory until the caller resets
            // or replaces the return.
            AangifteGewijzigd() = false;
            doorgaan = true;
        } else {
            doorgaan = false;
        }
    }
    if (doorgaan) {
        // The claim goes as soon as the return may be left. A caller that keeps it open after all
        // has to take the claim again, as Openen does when its dialog is cancelled.
        if (DocumentID != 0) BestandVrijgeven(DocumentID);
        else if (!HuidigBestand().isEmpty()) BestandVrijgeven(HuidigBestand());
    }
    return doorgaan;
}

// ------------------------------------------------------ user operations

QString TTavHoofdForm::KiesOpenBestand()
{
    const QString ext = GeefExtensie();
    return QFileDialog::getOpenFileName(this, QString(), HuidigeMap(),
                                        BestandsTitel + QStringLiteral(" (*.") + ext + QLatin1Char(')'));
}

bool TTavHoofdForm::Openen()
{
    if (!VraagOpslaan()) return false;
    TTimerPauze pauze(m_opslagTimer);
    // Remembered because VraagOpslaan may have released the claim on the open return, which must
    // be taken again if the user picks no file.
    const QString vorigBestand = HuidigBestand();
    const int vorigID = Databasedocument ? DocumentID : 0;
    bool gelukt = false;
    for (;;) {
        const QString gekozen = KiesOpenBestand();
        if (gekozen.isEmpty()) {
            // The previous return stays open: its claim is taken again.
            if (vorigID != 0) OpenDocument(vorigID);
            else if (!vorigBestand.isEmpty()) OpenBestand(vorigBestand + QLatin1Char('.') + GeefExtensie());
            break;
        }
        if (QFileInfo(gekozen).suffix().compare(GeefExtensie(), Qt::CaseInsensitive) != 0) {
            ToonMelding(QStringLiteral("Bestandsnaam moet eindigen op '.") + GeefExtensie() + QLatin1Char('\''),
                        TMsgDlgType::mtWarning, mb::OK, kHelpOpslaan);
            continue;
        }
        gelukt = Leesgegevens(gekozen);
        // Leesgegevens can also return false after ControleerBestand has made the window
        // read-only, namely when the claim is refused. This reset clears that state as well.
        if (!gelukt) ResetAlles();
        break;
    }
    if (m_actieveSubForm) m_actieveSubForm->VerversVerzoek();
    NaOpenen();
    return gelukt;
}

bool TTavHoofdForm::Nieuw()
{
    TTimerPauze pauze(m_opslagTimer);
    if (!VraagOpslaan()) return false;
    ResetAlles();
    if (m_actieveSubForm) m_actieveSubForm->VerversVerzoek();
    // After the reset there is no document ID, so nothing is added to the list; the call writes
    // the empty name and ID to the run state.
    WerkRecenteBestandenBij();
    return true;
}

namespace {
// Asks the active screen to refresh once the opening is over, also when the
// reading raised.
struct TVerversNaOpenen {
    // Taken before the reading and used after it, so the screen must outlive the opening. Null is
    // allowed and does nothing.
    TTavSubForm* form;
    ~TVerversNaOpenen()
    {
        if (form) form->VerversVerzoek();
    }
};
}  // namespace

bool TTavHoofdForm::OpenBestandNaVraag(const QString& bestandsnaam)
{
    if (!VraagOpslaan()) return false;
    TVerversNaOpenen ververs{m_actieveSubForm};
    return Leesgegevens(bestandsnaam);
}

bool TTavHoofdForm::OpenDocumentNaVraag(int documentID)
{
    if (!VraagOpslaan()) return false;
    TVerversNaOpenen ververs{m_actieveSubForm};
    return LeesGegevens(documentID);
}

bool TTavHoofdForm::OpenRecent(int index)
{
    try {
        if (index < 0 || index >= Bestandsnamen.size()) return false;
        // A copy and not a reference, because opening the document reorders Bestandsnamen while
        // the name is still in use.
        const QString entry = Bestandsnamen.at(index);
        qint64 id = 0;
        // An entry is either a document or a file name. An ID above the range of int, such as
        // 2147483648, would change value in the cast, so it is not opened as a document and the
        // entry is tried as a file name.
        if (HaalDocID(entry, id, DocIdZoeker()) && id <= std::numeric_limits<int>::max()) return OpenDocumentNaVraag(static_cast<int>(id));
        return OpenBestandNaVraag(entry);
    } catch (const std::exception& e) {
        ErrorMessage(Tekst(e), TMsgDlgType::mtError, mb::OK, false, 0);
        return false;
    }
}

void TTavHoofdForm::Importeren(int nummer)
{
    if (!VraagOpslaan()) return;
    ResetAlles();
    AangifteGewijzigd() = false;
    ImporteerBestand(nummer);
}

void TTavHoofdForm::ImporteerBestand(int nummer)
{
    // This program imports nothing into a return of its own.
    (void)nummer;
    throw ETavFout(QStringLiteral("Importeren is in dit programma niet mogelijk"));
}

int TTavHoofdForm::AantalBestanden()
{
    const QString ext = GeefExtensie();
    if (ext.isEmpty()) return 0;
    QDir map(HuidigeMap());
    // Hidden and system files count too. The suffix is what follows the last dot, compared without
    // regard to case, so with the extension "abc" both "a.b.abc" and "x.ABC" are counted.
    map.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    int aantal = 0;
    for (const QFileInfo& info : map.entryInfoList())
        if (info.suffix().compare(ext, Qt::CaseInsensitive) == 0) ++aantal;
    return aantal;
}

// ------------------------------------------------------ the recent list

void TTavHoofdForm::HaalBestandsNamen()
{
    LogStap(QStringLiteral("TTavHoofdForm.HaalBestandsNamen"));
    Bestandsnamen.clear();
    for (int i = 0; i < AantalRecenteBestanden; ++i) {
        const QString entry = LeesIniTekst(ProgrammaSectie(), QStringLiteral("Bestandsnaam") + QString::number(i), QString());
        qint64 id = 0;
        // Only entries that lead to a document ID other than 0 are taken over; empty places and
        // plain file names are skipped. The list closes up, so a position in it need not equal the
        // number in the key.
        if (!entry.isEmpty() && HaalDocID(entry, id, DocIdZoeker()) && id != 0) Bestandsnamen << entry;
    }
}

void TTavHoofdForm::SchrijfBestandsNamen()
{
    // Each place is written, also those past the end of the list, for which value() gives an empty
    // text. With three names the fourth place is thus emptied, and an entry removed from the list
    // does not return at the next start.
    for (int i = 0; i < AantalRecenteBestanden; ++i)
        SchrijfIniTekst(ProgrammaSectie(), QStringLiteral("Bestandsnaam") + QString::number(i), Bestandsnamen.value(i));
}

TDocIdZoeker TTavHoofdForm::DocIdZoeker()
{
    // The existence of a document is the database main window's question.
    TDocIdZoeker zoeker = DataModuleDocIdZoeker();
    // The range is tested before the cast, so a large ID cannot be mistaken for another document.
    // The function keeps a pointer to this window and must not be used after the window is gone.
    zoeker.documentBestaat = [this](qint64 id) {
        return id > 0 && id <= std::numeric_limits<int>::max() && DocumentBestaat(static_cast<int>(id));
    };
    return zoeker;
}

void TTavHoofdForm::VerwijderDubbeleBestandsnamen() { ::VerwijderDubbeleBestandsnamen(Bestandsnamen); }

void TTavHoofdForm::WijzigBestandsMenu()
{
    VerwijderOngeldigeBestandsnamen(Bestandsnamen, DocIdZoeker().documentBestaat);
    if (OnBestandenGewijzigd) OnBestandenGewijzigd(Bestandsnamen);
}

void TTavHoofdForm::WerkRecenteBestandenBij()
{
    // A batch run leaves the list, the stored folder, the run state and the caption as they were.
    if (BatchModus) return;
    // Only documents with an ID enter the list, in front. The clearing of double and invalid names
    // follows, and the list is written after that, so that the stored list equals the one passed
    // to the listener.
    if (DocumentID != 0) ZetRecentVooraan(Bestandsnamen, RecentEntry(HuidigBestand(), DocumentID));
    VerwijderDubbeleBestandsnamen();
    WijzigBestandsMenu();
    SchrijfBestandsNamen();
    if (!HuidigeMap().isEmpty() && QFileInfo(HuidigeMap()).isDir())
        SchrijfIniMap(ProgrammaSectie(), QStringLiteral("Dir_DitJaar"), HuidigeMap());
    SchrijfRunStaat(QStringLiteral("Huidige_Bestand"), HuidigBestand());
    SchrijfRunStaat(QStringLiteral("Huidig_DocumentID"), QString::number(DocumentID));
    VulCaption();
}
