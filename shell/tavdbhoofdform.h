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

#include "shell/gebruikersinstellingen.h"
#include "shell/openaangifte.h"
#include "shell/tavhoofdform.h"

#include <QByteArray>
#include <QPointer>

#include <memory>

class TTavDataModule;
class QDialog;
class QPlainTextEdit;

class TTavDbHoofdForm : public TTavHoofdForm {
    Q_OBJECT
public:
    explicit TTavDbHoofdForm(QWidget* eigenaar = nullptr);
    ~TTavDbHoofdForm() override;

    // The program's document kind and program name.
    static QString Toepassing() { return QStringLiteral("Bswkvk9661"); }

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
    TGebruikersInstellingen& GebruikersInstellingen() { return *m_gebruikersInstellingen; }
    bool NieuweGebruiker = false;
    void ControleerModaleDialoog(bool modaal) override;
    bool VoegDatabaseGegevensToe(QStringList& regels);
    int AantalBestanden();
    // Offers the export of the database error log; otherwise the base list.
    virtual void ShowErrorLog();
    // The user-details dialog; true when the details were confirmed and read again.
    virtual bool ev_GebruikerGegevens();
    void ToonDebugVenster(QWidget* form);

    // ---- documents ----
    QByteArray Documentbuffer;
    QString DocumentOmschrijving;
    bool IsUitgenomen = false;
    // Batch work: no messages; errors while opening go to the caller.
    bool StilleModus = false;
    bool FoutenDoorgeven = false;
    // The document is opened without claiming it: no claim and no release.
    bool ZonderClaim = false;
    // Set while the return is saved to lock it / reopened to unlock it.
    bool BezigMetVergrendelen = false;
    bool BezigMetOntgrendelen = false;

    // The open return (its name, read-only state, save question, content).
    TOpenAangifte& OpenAangifte() { return m_openAangifte ? *m_openAangifte : m_zonderInhoud; }
    void ZetOpenAangifte(TOpenAangifte* aangifte) { m_openAangifte = aangifte; }

    bool BestandOk(int documentID);
    bool BestandsToegang(int documentID);
    bool BestandsToegang(const QString& bestandsnaam);
    void BestandVrijgeven(int documentID);
    void BestandVrijgeven(const QString& bestandsnaam);
    void OpenDocumentUitDataBase(int documentID, QString& naam);
    // Stores the open return from Documentbuffer; the document ID stored, or
    // 0 when nothing was stored (read-only, or the save was cancelled).
    int SlaDocumentOp(int documentID);
    bool LeesGegevens(int documentID) override;
    void ResetAlles() override;
    void Openen() override { OpenenUitDatabase(); }
    bool OpenenUitDatabase();
    void HerstelDocumentNaCrash(int documentID) override;
    bool DocumentBestaat(int documentID) override;
    void NeemDocumentUit(const QString& map);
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
    virtual void UpdateSoortDocumenten();
    // Chooses a document to open; 0 when none was chosen.
    virtual int KiesAangifte() { return 0; }
    // The user-details dialog for that user; true when confirmed.
    virtual bool VraagGebruikerGegevens(qint64 gebruikerID);
    // The forced choice when a document or file is claimed by someone else:
    // 0 do not open, 1 open read-only, 2 release and open.
    virtual int KiesBijClaim(const QString& melding);

private:
    void ControleerDatabaseID();
    void BeperkCentraalSchrijven();
    void BeeindigNaFout();
    bool ZonderClaimOfAlleenLezen();

    std::unique_ptr<TGebruikersInstellingen> m_gebruikersInstellingen;
    TOpenAangifte* m_openAangifte = nullptr;
    TAangifteZonderInhoud m_zonderInhoud;
    QPointer<QDialog> m_debugVenster;
    QPlainTextEdit* m_debugMemo = nullptr;
};
