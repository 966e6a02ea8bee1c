#pragma once

// The database-mode main window: the connection and the login at start-up,
// the user's settings held in the database, the user's office, the table of
// tax offices; and the documents of the client database: their claims,
// opening, storing, taking out and the recovery after a run that ended
// without an orderly close.
//
// A document is claimed for the logged-in user before it opens (its
// LockGebruikerID), and stored only while the user still holds it. Another
// user's claim can be broken (for a claim left by a crash), but only by one
// conditional update on that holder, and the break is logged with both names.

#include "foundation/tavfout.h"
#include "shell/gebruikersinstellingen.h"
#include "shell/tavhoofdform.h"

#include <QByteArray>
#include <QPointer>

#include <memory>

class TTavDataModule;
class QDialog;
class QPlainTextEdit;

// A save refused because another user holds the return (he took it over) or
// stored it since this window read it. The window can store it no more: it
// turns read-only, keeping what it shows.
class EOpslagVanAnder : public ETavFout {
public:
    using ETavFout::ETavFout;
};

class TTavDbHoofdForm : public TTavHoofdForm {
    Q_OBJECT
public:
    explicit TTavDbHoofdForm(QWidget* eigenaar = nullptr);
    ~TTavDbHoofdForm() override;

    // The program's document kind and program name.

    // ---- connection, login and user ----
    TTavDataModule* DataModule() const;
    // The logged-in user's ID; 0 before the login.
    qint64 GeefGebruikerID() const;
    bool DoeLogIn();
    void UpdateInspectietabel();
    void InloggenAndereNaam();
    void HerstelVerbinding();
    bool IsConversieModus() const override;
    void ZetConversieModus(bool aan) override;
    bool BepaalDorlinAanwezig() override;
    // The user's settings of this program (in memory, from the database).
    TTavIniFile* GeefInstellingen() { return m_gebruikersInstellingen.get(); }
    // The logged-in user's settings; the program's settings file before the login.
    TTavIniFile* GebruikersInstellingen() override;
    bool NieuweGebruiker = false;
    void ControleerModaleDialoog(bool modaal) override;
    bool VoegDatabaseGegevensToe(QStringList& regels);
    // Offers the export of the database error log; otherwise the base list.
    virtual void ShowErrorLog();
    // The user-details dialog; true when the details were confirmed and read again.
    virtual bool ev_GebruikerGegevens();
    void ToonDebugVenster(QWidget* form);

    // ---- documents ----
    // Receives the content of the document being opened; the return's
    // screens fill it before it is stored.
    QByteArray Documentbuffer;
    bool IsUitgenomen = false;
    // The document is opened without claiming it: no claim and no release.
    bool ZonderClaim = false;
    // The version of a document as this window read or last stored it (the
    // moment of its last store); a save over a later version, stored by
    // another user meanwhile, is refused.
    qint64 VersieDocumentID = 0;
    double GelezenVersie = 0;

    bool BestandOk(int documentID) override;
    bool BestandsToegang(int documentID) override;
    bool BestandsToegang(const QString& bestandsnaam) override;
    void BestandVrijgeven(int documentID) override;
    void BestandVrijgeven(const QString& bestandsnaam) override;
    void OpenDocumentUitDataBase(int documentID, QString& naam);
    // Stores the open return from Documentbuffer; the document ID stored, or
    // 0 when the return is read-only. Raises when the store cannot be done
    // (the document is held by someone else, it was moved to the recycle
    // bin, or it vanished or was deleted for good and the user did not agree
    // to a new one), so the return stays marked as changed.
    int SlaDocumentOp(int documentID) override;
    // Inside the store's transaction: raises, naming who, when the document
    // was stored by someone else since this window read or stored it.
    void ControleerGelezenVersie(qint64 documentID, const QString& bestand);
    // Inside the store's transaction: raises when the document was moved to
    // the recycle bin since it was opened; a save never brings it back.
    void ControleerPrullenbak(qint64 documentID, const QString& bestand);
    // After a save refused with EOpslagVanAnder: the window turns read-only,
    // as a return opened beside another user's ("In gebruik").
    void WordAlleenLezenNaWeigering();
    bool LeesGegevens(int documentID) override;
    void ResetAlles() override;
    bool Openen() override;
    // A database return that was never stored gets its name first.
    bool Opslaan() override;
    void HerstelDocumentNaCrash(int documentID) override;
    // After a run that did not end normally: gives up that run's claims of
    // this user on the return it had open and on its sub-documents.
    void GeefClaimsVrijNaCrash(int documentID);
    // After a run that did not end normally: the user's client claims of
    // that run are released first, then the return as the frame does it.
    void CrashControle() override;
    bool DocumentBestaat(int documentID) override;
    int AantalBestanden() override;
    virtual void NeemDocumentUit(const QString& map);
    // The stored file name of a return: the name part + "." + the return
    // extension, in lower case.
    QString DocumentBestandsnaam(const QString& naam);
    // The lock file of a return file: its name without extension + "." +
    // the lock extension.
    QString LockBestandsnaam(const QString& bestandsnaam);

protected:
    void VerwerkIniBestand() override;
    void VulCentraalInstellingenbestand(const QString& bestandsnaam) override;
    void StartHetProgramma() override;
    void ev_Afsluiten() override;
    // The central settings file, writable through the program only for the
    // database administrators.
    void AanmakenTarvonikNetwerkIni() override;

    // True when the settings name a database of their own (then it is read
    // and checked); false when the program's own database is used.
    virtual bool ReadConnectionString();
    virtual void OpenConnection();
    virtual void InitGebruiker();
    virtual bool OnbekendeGebruikerOK();
    virtual void NaGebruikersInstellingen() {}
    virtual void NaAutoFilter() {}
    void HaalKantoorGegevens();
    // Stores the user's row of this program (document group, settings).
    void BergProgrammaRij(TTavDataModule& dm);
    virtual void UpdateSoortDocumenten();
    // Chooses a document to open; 0 when none was chosen.
    virtual int KiesAangifte() { return 0; }
    // Asks the name of a return that is stored for the first time, until
    // it is one that no active document of this program has; false when
    // the user cancels.
    virtual bool VraagAangifteNaam(QString& naam);
    // The user-details dialog for that user; true when confirmed.
    virtual bool VraagGebruikerGegevens(qint64 gebruikerID);
    // Empties the list of recently opened documents and the file menu's entries.
    void WisRecenteBestanden();
    // The forced choice when a document or file is claimed by someone else:
    // 0 do not open, 1 open read-only, 2 release and open.
    virtual int KiesBijClaim(const QString& melding);
    // The return is opened without claims, or read-only: nothing to release.
    bool ZonderClaimOfAlleenLezen();

private:
    void ControleerDatabaseID();
    void BeperkCentraalSchrijven();

    std::unique_ptr<TGebruikersInstellingen> m_gebruikersInstellingen;
    QPointer<QDialog> m_debugVenster;
    QPlainTextEdit* m_debugMemo = nullptr;
};
