#pragma once

// "Aanslaggegevens": an electronic assessment copy or service message as the
// tax authority sent it, read only, with the comparison window beside it.
// The user steps through the copies of the list that opened it, prints a
// copy or saves it as a PDF file (with or without the authority's
// explanation), opens the received XBRL file and moves on to objection and
// appeal. OpenEKA is the one way in.

#include "database/aanslagen.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QProgressBar;
class QPushButton;
class QTextBrowser;
class QTimer;
class QToolButton;
class TfrmAanslagVerg;
class TTavDataModule;
class TTavDbLijst;

// The copies the window steps through, in the order of the source list.
QList<qint32>& EKANavigatieLijst();
// The list the window was opened from; it follows the shown copy.
TTavDbLijst*& EKABronLijst();

class TdlgShowEKA : public QDialog {
    Q_OBJECT
public:
    TdlgShowEKA(TTavDataModule& dm, QWidget* eigenaar = nullptr);
    ~TdlgShowEKA() override;

    QToolButton* sbPrior = nullptr;
    QToolButton* sbNext = nullptr;
    QPushButton* sbAanslag = nullptr;
    QPushButton* sbXbrl = nullptr;
    QPushButton* bbterug = nullptr;
    QPushButton* bbHelp = nullptr;
    QPushButton* bbPrinterSetUP = nullptr;
    QCheckBox* cbGeenToelichting = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* btnPdf = nullptr;
    QPushButton* bbAfdrukken = nullptr;
    QTextBrowser* Tekst = nullptr;

    void ToonEKA(qint32 id);
    qint32 GetoondeID() const { return m_id; }
    bool Geladen() const { return m_geladen; }
    void Navigeer(bool vooruit);
    void BergStatus();
    void PdfBestand(const QString& bestand);
    void done(int resultaat) override;
    int exec() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // Its place is read when it shows and kept when it hides.
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    bool LaadEKA();
    QByteArray TeDrukkenRtf() const;
    void Afdrukken();
    void KiesPdf();
    void ToonXbrl();
    void ZetBezig(bool aan);

    TTavDataModule& m_dm;
    qint32 m_id = 0;
    TTavEKARec m_eka;
    QByteArray m_rtf;
    bool m_geladen = false;
    bool m_eigenVergelijking = false;
    bool m_vorigGewijzigd = false;
    int m_voortgang = 0;
    QTimer* m_timer = nullptr;
};

// Opens the copy `id` (0: the list's current row) with the list's copies to
// step through; when the user goes to objection and appeal, runs that
// dialog and carries on with the copy it leads to.
void OpenEKA(TTavDbLijst& lijst, QWidget* eigenaar, qint32 id);

// Shows an assessment of a return: one that came from an electronic copy in
// the copy window, so that what the user judges there is stored on the copy
// too; any other in the comparison window. When the user goes on to
// objection and appeal, runs that dialog; the assessment it gives to show
// next (0: none).
qint32 ToonAanslagVanAangifte(TTavDataModule& dm, qint32 aanslagID, QWidget* eigenaar);
