#pragma once

// "EDIfact viewer": the segments of an EDIFACT message, one per line with
// its number, searchable and printable. "Opslaan" writes the content as it
// was received, not the display lines.

#include <QDialog>
#include <QByteArray>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TfrmShowEDI : public QDialog {
    Q_OBJECT
public:
    explicit TfrmShowEDI(QWidget* eigenaar = nullptr);

    QPlainTextEdit* TavMemo1 = nullptr;
    QPushButton* sbOpen = nullptr;
    QPushButton* sbOpslaan = nullptr;
    QPushButton* bbPrinten = nullptr;
    QPushButton* TavBitBtn1 = nullptr;
    QLineEdit* Edit = nullptr;
    // The proposed name of "Opslaan".
    QString Bestandsnaam;

    // The file dialogs (tests replace them): the chosen path, empty when cancelled.
    std::function<QString(const QString& voorstel)> kiesOpslaan;
    std::function<QString()> kiesOpenen;

    // Shows received content: hides "Open EDIbestand", keeps the content for
    // saving and fills the memo.
    void ToonEdiRegels(const QByteArray& inhoud);
    // Fills the memo from a file; an EDI error is shown as a message.
    void LeesEdiBestand(const QString& bestand);
    // Searches the search box's text (case ignored) from the end of the
    // selection; a hit is selected, none beeps. False when nothing was found.
    bool ZoekInMemo();
    bool Geladen() const { return m_geladen; }

private:
    void ToonInhoud(const QByteArray& inhoud, const QString& naam);
    void Opslaan();
    void Openen();

    QByteArray m_inhoud;
    bool m_geladen = false;
};

// Shows the content modally under the caption.
void ToonEdiVenster(const QByteArray& inhoud, const QString& caption, const QString& bestandsnaam);
