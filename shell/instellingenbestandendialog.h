#pragma once

// "Instellingenbestanden": shows which settings files the program uses and
// lets a database administrator choose or create the central file, choose
// the special folder of every user's local file, fill the legacy file and
// connect the family's desktop programs to the central file. Nothing but
// "Bijwerken..." writes before OK; a change of the central file or of the
// local folder ends the program.

#include <QDialog>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TTarvonikINI;
class TTavHoofdForm;
class TTavIniFile;

class TdlgIniInstellingen : public QDialog {
    Q_OBJECT
public:
    // beheerder: the login administers the database.
    TdlgIniInstellingen(TTavHoofdForm* hoofd, bool beheerder, QWidget* eigenaar = nullptr);
    ~TdlgIniInstellingen() override;

    // Set by OK when the program is to end.
    bool Herstart() const { return m_herstart; }

    void ToonBestanden();
    void WerkKnoppenBij();
    bool KiesCentraal(const QString& bestand);
    bool MaakCentraal();
    bool PasToe(bool& herstart);
    void KoppelAlleProgrammas(const QString& centraal, const QString& programmaMap);

    void sbCentraalINIClick();
    void sbNieuwClick();
    void sbWijzigIniLokaalClick();
    void sbWijzigProgDirClick();
    void sbIniOldBijwerkenClick();
    void bbOkClick();

    QLabel* LIniCentraal = nullptr;
    QPushButton* sbCentraalINI = nullptr;
    QLabel* LGeenRechten = nullptr;
    QPushButton* sbNieuw = nullptr;
    QLabel* LNieuwINInetwerk = nullptr;
    QCheckBox* cbxXS4All = nullptr;
    QLabel* LinfProgDir = nullptr;
    QLabel* LprogDir = nullptr;
    QPushButton* sbWijzigProgDir = nullptr;
    QLabel* lblLokaalIni = nullptr;
    QLabel* lblLokaalINIAlleenLezen = nullptr;
    QPushButton* sbWijzigIniLokaal = nullptr;
    QLabel* lblINiAdmin = nullptr;
    QLabel* eeIniOld = nullptr;
    QPushButton* sbIniOldBijwerken = nullptr;
    QLabel* LLogin = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;
    QPushButton* bbHelp = nullptr;

    QString HuidigCentraal;
    QString GekozenCentraal;
    bool CentraalBestaat = false;
    bool CentraalSchrijfbaar = false;
    bool NieuwCentraal = false;
    int GekozenCsidl = 0;
    QString ProgrammaHoofdmap;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormShow();
    bool MagWijzigen() const;
    void KopieerNaar(TTavIniFile& bron, TTavIniFile& doel);

    TTavHoofdForm* m_hoofd;
    std::unique_ptr<TTarvonikINI> m_eigenInstellingen;
    TTarvonikINI* Instellingen;
    bool m_beheerder;
    bool m_herstart = false;
};

// The main form's action "Instellingenbestanden..." opens the dialog.
void RegistreerInstellingenbestanden();
