#pragma once

// The windows that show one assessment beside the assessment the program
// computed: the comparison frame, "Aanslag" for an assessment typed in by
// hand (five review statuses) and "Aanslag vergelijken" for a received copy
// (six statuses, leading to objection and appeal). Both store the
// assessment with the chosen status when the user leaves it and print it.

#include "workflow/aanslagvergelijking.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QStackedWidget;
class TdlgShowEKA;

// The result of an assessment window that means: go to objection and appeal.
constexpr int kNaarBezwaar = 638110226;

// The changed flag shared by the assessment windows.
bool& AanslagVensterGewijzigd();
// The help topic "SchermEKA" of the assessment and copy windows.
void ToonAanslagVensterHelp();
// F1 in the assessment and copy windows: their help topic.
// True when the key was F1.
bool AanslagVensterHelp(const QKeyEvent* e);

class TFrameAanslagen1 : public QWidget {
    Q_OBJECT
public:
    TFrameAanslagen1(TTavDataModule& dm, QWidget* eigenaar = nullptr);

    TAanslagVergelijking& Vergelijking() { return m_v; }
    // Controls from the record, and the record from the controls.
    void KoppelVelden();
    void NeemVeldenOver();
    void Ververs();
    void ZetOpschriften();
    void ToonAanslagSoorten();

    QLabel* lblBerekend = nullptr;
    QLabel* lblAanslag = nullptr;
    QLabel* clAansl_ORVDatum = nullptr;
    QLabel* clBelInk_ORV_Box1 = nullptr;
    QLabel* cl_IBOrv_Box1 = nullptr;
    QLabel* clBelInk_ORV_Box2 = nullptr;
    QLabel* cl_IBOrv_Box2 = nullptr;
    QLabel* clBelInk_ORV_Box3 = nullptr;
    QLabel* cl_IBOrv_Box3 = nullptr;
    QLabel* clAansl_ORVHK = nullptr;
    QLabel* clAansl_ORVBetaald = nullptr;
    QLabel* clAansl_ORVBiTot = nullptr;
    QLabel* cl_IBOrv_SubTotIB = nullptr;
    QLabel* clAansl_ORVIbTot = nullptr;
    QLineEdit* kgAanslagNummer = nullptr;
    QLineEdit* kgJaarAanslag = nullptr;
    QLineEdit* kgEKAdatum = nullptr;
    QLineEdit* kgIbEkaOms = nullptr;
    QLabel* lblOmsF9 = nullptr;
    QLineEdit* kgBedrag = nullptr;
    QLineEdit* kgBelasting = nullptr;
    QLineEdit* kgBedrag2 = nullptr;
    QLineEdit* kgBelasting2 = nullptr;
    QLineEdit* kgBedrag3 = nullptr;
    QLineEdit* kgBelasting3 = nullptr;
    QLineEdit* kgIbEkaHK = nullptr;
    QLineEdit* kgBetaald = nullptr;
    QLineEdit* kgHeffingsrente = nullptr;
    QLineEdit* kgBoetes = nullptr;
    QLabel* clAansl_IbEkaBiTot = nullptr;
    QLabel* cl_IBEka_SubTotIB = nullptr;
    QLabel* clAansl_IbEkaIbTot = nullptr;
    QLabel* lblNieuweAanslag = nullptr;
    QWidget* pRolLuik = nullptr;
    QLabel* lblNotFound = nullptr;
    QLabel* eeNotFound = nullptr;
    QWidget* pRolluikAanslag = nullptr;
    QListWidget* lbxAanslagSoorten = nullptr;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // An amount field of the assessment and the amount of the record it
    // holds: an extended amount (box 1) or a whole one.
    struct TBedragVeld {
        QLineEdit* Veld = nullptr;
        QString Naam;
        long double TAanslagRec::*Ext = nullptr;
        qint32 TAanslagRec::*Heel = nullptr;
    };
    void BedragVerlaten(const TBedragVeld& b);

    TAanslagVergelijking m_v;
    std::vector<TBedragVeld> m_bedragen;
    QList<QWidget*> m_alleenIB;
    QWidget* m_berekendKant = nullptr;
    QWidget* m_aanslagKant = nullptr;
    bool m_laden = false;
};

// The controls both assessment windows have: the comparison frame, the
// status group (the status page and the objection page) and the buttons.
struct TAanslagVensterDelen {
    TFrameAanslagen1* Frame = nullptr;
    QGroupBox* gbStatusEKA = nullptr;
    QStackedWidget* paginas = nullptr;
    QButtonGroup* rgStatus = nullptr;
    QLabel* LIndienenVoor = nullptr;
    QLabel* LProFormaOp = nullptr;
    QLabel* LIngediendOp = nullptr;
    QLabel* LInBezwaar = nullptr;
    QLabel* LNaamGebr = nullptr;
    QPushButton* btnBezwaar = nullptr;
    QPushButton* btnAfdrukken = nullptr;
    QPushButton* btnVorige = nullptr;
    QPushButton* btnVolgende = nullptr;
    QPushButton* bbSluiten = nullptr;
};

// "Aanslag": an assessment typed in by hand, opened with its id.
class TdlgShowAanslag : public QDialog, public TAanslagVensterDelen {
    Q_OBJECT
public:
    TdlgShowAanslag(TTavDataModule& dm, qint32 aanslagID, QWidget* eigenaar = nullptr);
    ~TdlgShowAanslag() override;

    int HuidigeStatus() const;
    void ZetStatus(int status);
    void done(int resultaat) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Bewaar();
    TTavDataModule& m_dm;
    int m_status = 0;
    bool m_vorigGewijzigd = false;
};

// "Aanslag vergelijken": the assessment of a received copy, or any
// assessment from the status screen.
class TfrmAanslagVerg : public QDialog, public TAanslagVensterDelen {
    Q_OBJECT
public:
    TfrmAanslagVerg(TTavDataModule& dm, QWidget* eigenaar = nullptr);

    QLabel* LAanslagperiode = nullptr;
    QLabel* LBestelnummer = nullptr;
    QLabel* LBeconnummer = nullptr;
    QLabel* LBelastingnummer = nullptr;
    QCheckBox* cbxOnGelezen = nullptr;
    QPlainTextEdit* emToelichting = nullptr;

    void ToonAanslag(qint32 id);
    void ToonEKA(const TTavEKARec& eka);
    int HuidigeStatus() const;
    void Opslaan();
    // The copy window beside which this window shows, when there is one.
    TdlgShowEKA* KopieVenster = nullptr;
    void done(int resultaat) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // Its place is read when it shows and kept when it hides.
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    // Keeps the window with its title bar within the free area of its screen.
    void PlaatsOpScherm();
    void ZetStatusLetter(const QString& letter);
    void VulBezwaarPagina();
    void BezwaarEnBeroep();
    void Toon();
    TTavDataModule& m_dm;
    qint32 m_aanslagID = -1;
    QString m_letter;
};

// The comparison window for the status screen: shows the assessment in the
// window when it exists, otherwise runs one modally; the modal result.
int ToonAanslagVergelijking(TTavDataModule& dm, qint32 aanslagID, QWidget* eigenaar);

// The one comparison window, while it exists.
TfrmAanslagVerg*& AanslagVergelijkingsVenster();

// The objection-and-appeal dialog for an assessment (and, when known, its
// return); gives the assessment the dialog ends on, 0 when none. Registered
// by the objection dialog.
struct TAanslagVensterDiensten {
    std::function<qint32(qint32 aanslagID, qint32 aangifteID)> openBezwaarEnBeroep;
};
TAanslagVensterDiensten& AanslagVensterDiensten();
// Runs the objection dialog for an assessment through that service; without
// it the user is told it cannot be opened. The assessment it ends on, 0 when none.
qint32 OpenBezwaarVanAanslag(qint32 aanslagID);
