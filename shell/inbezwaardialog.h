#pragma once

// "Bezwaar en beroep": per return one page per stage (objection, appeal,
// higher appeal, cassation) with the decision to go into it, the contested
// assessment, the key dates, the ruling and its result, three documents and
// a note. Closing stores the stages with their status lines, the planning
// of task 900 and the review statuses of the assessments involved.

#include "database/aangifteinfo.h"
#include "workflow/bezwaarberoep.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TTavDataModule;

// The result of the dialog that means: show the assessment the user clicked.
constexpr int kToonAanslagUitBezwaar = 205159767;

// What the caller hands in and gets back: the assessment and its return.
struct TBezwaarParams {
    qint32 AanslagID = 0;
    qint32 AangifteID = 0;
};

class TdlgInBezwaar : public QDialog {
    Q_OBJECT
public:
    TdlgInBezwaar(TTavDataModule& dm, TBezwaarParams& params, QWidget* eigenaar = nullptr);
    ~TdlgInBezwaar() override;

    // The controls of one stage's page.
    struct TDocumentRij {
        QLabel* Label = nullptr;
        QPushButton* btnToon = nullptr;
        QPushButton* btnVoegToe = nullptr;
        QPushButton* btnVerwijder = nullptr;
    };
    struct TFasePagina {
        QWidget* Pagina = nullptr;
        QLabel* LErgGaanIn = nullptr;
        QButtonGroup* ErgGaanIn = nullptr;  // ids 0.. in the order of the letters
        QString Letters;                    // "njoi" or "nji"
        QLabel* LDagtekening = nullptr;
        QLineEdit* kgDagtekening = nullptr;
        QLabel* LAanslagNr = nullptr;
        QPushButton* btnAanslagNr = nullptr;
        QLabel* LDeadline = nullptr;
        QLineEdit* kgDeadline = nullptr;
        QLabel* LMedewerkerKop = nullptr;
        QLabel* LMedewerker = nullptr;
        QPushButton* sbMedewerker = nullptr;
        QLabel* LProForma = nullptr;
        QLineEdit* kgProForma = nullptr;
        QLabel* LIngediend = nullptr;
        QLineEdit* kgIngediend = nullptr;
        QLabel* LUitsprVoor = nullptr;
        QLineEdit* kgUitsprVoor = nullptr;
        QGroupBox* gbUitspraak = nullptr;
        QLabel* LUitspraakNr = nullptr;
        QPushButton* btnKiesUitspraak = nullptr;
        QLabel* LDatUitspraak = nullptr;
        QLineEdit* kgDatUitspraak = nullptr;
        QGroupBox* gbResultaat = nullptr;
        QButtonGroup* erxResultaat = nullptr;  // id = ResultaatCode
        QPlainTextEdit* mmNotitie = nullptr;
        std::array<TDocumentRij, 3> Documenten;  // pro forma, filed, ruling
    };

    QLabel* LKlant = nullptr;
    QLabel* LAangifte = nullptr;
    QTabWidget* pcFasen = nullptr;
    std::array<TFasePagina, 4> Fasen;
    QPushButton* bbSluiten = nullptr;

    void SetAangifteID(qint32 aangifteID);
    void SetAanslagID(qint32 aanslagID);
    void Opslaan();

    // The stage (0..3) shown, and the working set.
    int HuidigeFase() const { return m_fase; }
    const TBezwaarEnBeroepData& Data() const { return m_data; }
    qint32 AangifteID() const { return m_aangifteID; }

    // The "Kies" buttons: the assessment chooser, then the choice applied.
    void KiesAanslag(int fase, bool uitspraak);
    // Applies an assessment to a stage as its contested assessment or its ruling.
    void ZetAanslag(int fase, qint32 aanslagID);
    void ZetUitspraak(int fase, qint32 aanslagID);
    void KiesMedewerker(int fase);
    // A click on an assessment number: close to show that assessment.
    void AanslagNummerClick(int fase, bool uitspraak);
    // The document rows: 0 pro forma, 1 filed, 2 ruling.
    void VoegDocumentToe(int fase, int rij);
    void ToonDocument(int fase, int rij);
    void VerwijderDocument(int fase, int rij);

    void done(int resultaat) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void BouwPagina(int fase);
    void PaginaGewisseld(int index);
    void ToonFase(int fase);
    // Page controls from the record, defaults first, then which are enabled.
    void Ververs();
    void LaadPagina();
    void ZetControlsFase();
    void ZetDocumentKnoppen(int fase);
    void NeemNotitiesOver();
    // A typed date: one that is no date is refused, naming the field, and a
    // filing deadline before the stage's date is asked about; either way the
    // old value stays.
    void DatumGewijzigd(int fase, QLineEdit* veld, QLabel* label, QString TTavBezwaarRec::*lid);
    qint32& DocumentID(int fase, int rij);
    QString& DocumentDatum(int fase, int rij);
    QString AanslagTekst(qint32 aanslagID, TDatumTijd* datum = nullptr);

    TTavDataModule& m_dm;
    TBezwaarParams& m_params;
    TBezwaarEnBeroepData m_data;
    TTavAangifteRec m_aangifte;
    qint32 m_aangifteID = 0;
    qint32 m_aanslagID = 0;
    int m_fase = 0;
    bool m_gereed = false;
    bool m_laden = false;
    bool m_datumBezig = false;
    bool m_vorigGewijzigd = false;
};

// Runs the dialog on the assessment (or, without one, on the return). The
// assessment the user clicked to show, 0 otherwise.
qint32 OpenBezwaarEnBeroep(qint32 aanslagID, qint32 aangifteID, QWidget* eigenaar);
