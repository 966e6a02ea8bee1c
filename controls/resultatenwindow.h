#pragma once

// The results window: text lines (start-up log, conversion results, import
// errors, files made) in a modal, resizable window sized to the text, from
// which the user prints the text or copies it to the clipboard.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QWidget;

class TfrmResults : public QDialog {
    Q_OBJECT
public:
    explicit TfrmResults(QWidget* eigenaar = nullptr);
    QPlainTextEdit* mResults = nullptr;
    QWidget* pOnder = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbAfdrukken = nullptr;
    QPushButton* bbKopieren = nullptr;
    // Fills the memo and sizes the window to the lines, within the monitor.
    void ToonRegels(const QStringList& regels);
    QStringList Regels() const;

private:
    void Afdrukken();
    void Kopieren();
};

// Builds the window with its caption and lines without showing it.
TfrmResults* MaakResultatenVenster(const QStringList& regels, const QString& caption, const QString& kop1,
                                   const QString& kop2);
// Shows the lines modally under one or two header lines (empty ones are left out).
void ToonResultatenMetKop(const QStringList& regels, const QString& caption, const QString& kop1, const QString& kop2);
void ToonResultaten(const QStringList& regels, const QString& caption);
// Loads a text file and shows it; a file that cannot be read raises ETavFout.
void ToonTekstbestand(const QString& bestandsnaam, const QString& caption);

// Registers the window with the error routine, which shows lines under
// header lines in a window captioned "Resultaten".
void RegistreerResultatenVenster();
