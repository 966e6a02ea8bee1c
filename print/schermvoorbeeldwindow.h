#pragma once

// "Afdrukvoorbeeld op het scherm": shows print output page by page. A
// subclass fills the preview lists in VulPaginas (running its print jobs on
// the screen output); the window then draws one page at a time on the
// engine's preview picture, pages through pages and documents, zooms, and
// prints the current document or saves it as a PDF file.

#include "print/schermvoorbeeld.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QWidget;

class TfrmSchermPrtStrList : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSchermPrtStrList(QWidget* eigenaar = nullptr);
    ~TfrmSchermPrtStrList() override;

    // Options before showing: voorbeeldoptie::KleinLettertype, ::Liggend.
    void ZetOpties(int opties) { m_voorbeeld.Opties = opties; }
    void done(int resultaat) override;
    TSchermVoorbeeld& Voorbeeld() { return m_voorbeeld; }

    // The folder the save-as-PDF dialog starts in.
    QString PdfMap;

    // Controls (named as the form names them).
    QWidget* pOnder = nullptr;
    QPushButton* btnPrinten = nullptr;
    QPushButton* btnPdf = nullptr;
    QWidget* pBladeren = nullptr;
    QToolButton* spbVorigePag = nullptr;
    QToolButton* spbVorigFormulier = nullptr;
    QToolButton* spbVolgendePag = nullptr;
    QToolButton* spbVolgendFormulier = nullptr;
    QPushButton* bbSluiten = nullptr;
    QWidget* pnlNummering = nullptr;
    QLabel* LHuidigNum = nullptr;
    QLabel* LLaatsteNum = nullptr;
    QLabel* LHuidigBil = nullptr;
    QLabel* LLaatsteBil = nullptr;
    QLabel* lblHuidigBil = nullptr;
    QLabel* lblLaatsteBil = nullptr;
    QToolButton* spbSchaal100 = nullptr;
    QToolButton* spbVergroten = nullptr;
    QToolButton* spbVerkleinen = nullptr;
    QScrollArea* scrollBox = nullptr;
    QWidget* pBackGround = nullptr;
    QLabel* pImage = nullptr;

protected:
    // Runs the print jobs into the preview lists; empty here.
    virtual void VulPaginas() {}
    // The first showing, after the preview was filled.
    virtual void EersteKeerGetoond() {}

    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void Vullen();
    void ToonBeeld();
    void WerkControlsBij();
    void Navigeer(void (TSchermVoorbeeld::*stap)());
    void Scroll(int stap);
    void PasGrootteAan();
    void DrukDocumentAf();
    void NaarPdf();

    TSchermVoorbeeld m_voorbeeld;
    bool m_gevuld = false;
};
