#pragma once

// The choice of one option from a short list of radio buttons, under an
// explanation and a question. In forced mode the dialog cannot be cancelled.

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class TTavEtiket;

class TfrmMaakKeuze : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMaakKeuze(QWidget* eigenaar = nullptr);
    TTavEtiket* TavEtiket1 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QButtonGroup* Knoppen = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbAnnuleren = nullptr;

    // Lays the dialog out for the explanation, question and options and
    // preselects an option.
    void Bereid(const QString& toelichting, const QString& vraag, const QStringList& opties, int standaard,
                bool geforceerd);
    int GekozenIndex() const;
    QStringList Opties() const { return opties_; }
    // The answer for the way the dialog closed.
    int Antwoord(int resultaat) const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Kies(int index);
    QStringList opties_;
    bool geforceerd_ = false;
};

// Runs the choice; the answer is the chosen index (the chosen text is then
// that option) or -1 when cancelled (the text stays).
int MaakKeuze(const QString& toelichting, const QString& vraag, const QStringList& opties, QString& gekozen,
              int standaard, bool geforceerd);
int MaakKeuzeIndex(const QString& toelichting, const QString& vraag, const QStringList& opties, int standaard,
                   bool geforceerd);
// The options come from a text with one option per line.
int MaakKeuzeUitTekst(const QString& toelichting, const QString& vraag, const QString& optiesTekst, bool geforceerd);
