#pragma once

// "Afdrukken jaarstukken": prints the annual-accounts parts of one chosen
// enterprise (the accounts as filed, the input listing with its checks, the
// VAT calculation, the fiscal statement and the commercial report), with the
// options of the commercial report. Opened from the print dialog's "Print
// jaarstukken...". The chosen enterprise is current while the dialog is
// open; the one current before comes back when it closes, and the report
// options are stored.

#include <QDialog>

#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TfrmAfdrukJaarstukken : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAfdrukJaarstukken(QWidget* eigenaar = nullptr);
    ~TfrmAfdrukJaarstukken() override;

    QCheckBox *cbxBalans, *cbxBalansinvoer, *CBXbtw, *CbxJaarstukClassiek, *CbxBalanscompact;
    QCheckBox *CbxMetvoorblad, *CbxMetFor, *CbxMetSpecs, *CkBxBtw;
    QGroupBox *ErgTypeAfdruk, *ergVoorWie, *rgOndernemingen;
    QButtonGroup *TypeKnoppen, *VoorWieKnoppen, *OndernemingKnoppen;
    QLabel* LPartner;
    QPushButton *sbPrinter, *sbVoorbeeld, *sbEditor, *sbBestand, *sbPdf, *sbOpMaak, *sbPrinterInst, *sbHelp, *bbTerug;

    // The person whose parts the chosen enterprise prints.
    int Persoon() const { return m_persoon; }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    // The preview window of the chosen parts (a test replaces it).
    virtual void ToonVoorbeeld();
    // The list of files made.
    virtual void ToonBestanden(const QStringList& regels);

private:
    void VulOndernemingen();
    void BepaalPersoon();
    void KiesOnderneming();
    void NeemOver();
    bool Selecteer(const QString& werkwoord);
    void Printen();
    void Voorbeeld();
    void Bestanden(bool pdf);
    void Editor();

    int m_vorigeOnderneming = -1;
    int m_persoon = 0;
    bool m_laden = false;
    std::vector<QRadioButton*> m_ondernemingen;
};
