#pragma once

// "Importeren jaarstukken vanuit extern bestand": reads a bookkeeping export
// (TBoekhoudImport), shows the result per registered import code and, on OK,
// hands the codes with their lines to the caller's receiver. The dialog
// itself writes nothing to the annual accounts.

#include "annualaccounts/boekhoudimport.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class TCVSImpDlg : public QDialog {
    Q_OBJECT
public:
    using TCodeLeverancier = std::function<void(TBoekhoudImport&)>;
    using TOntvanger = std::function<void(bool beideSaldi, TBoekhoudImport&)>;
    using TBevestiging = std::function<bool(bool beideSaldi)>;

    explicit TCVSImpDlg(QWidget* ouder = nullptr);

    void ZetKoppelingen(TOntvanger ontvanger, TCodeLeverancier leverancier);
    // Optional: asked on OK before the receiver; false keeps the dialog open.
    TBevestiging Bevestiging;
    // The file-open dialog (replaceable for tests): the chosen file, empty when cancelled.
    std::function<QString(const QString& map)> KiesBestandDialoog;
    // The save dialog of the list's print (replaceable for tests).
    std::function<QString(const QString& voorstel)> KiesUitvoerBestand;

    // Registers the codes, lets the user choose a file and shows the dialog;
    // true when it closed with OK. An error of the receiver or the
    // confirmation is raised again here, after the dialog has closed.
    bool Voeruit();
    bool BeideSaldi() const;
    QString Naamvoorstel() const { return m_import.Naamvoorstel; }
    QString Bestandsnaam() const;
    TBoekhoudImport& Import() { return m_import; }

    // Lets the user choose a file and reads it (on failure showing why and
    // clearing the file label); false only when the first choice is cancelled.
    bool KiesBestand(bool eerste);
    bool LeesBestand(const QString& pad);
    void ToonCodes();
    void BBokClick();
    void bbAfdrukClick();

    QButtonGroup* rgBeginSaldi = nullptr;
    QRadioButton* rbBeide = nullptr;
    QRadioButton* rbEind = nullptr;
    QTreeWidget* lvWinst = nullptr;
    QCheckBox* cbHideEmpty = nullptr;
    QPushButton* bbWaarschuwing = nullptr;
    QLabel* LBestand = nullptr;
    QPushButton* bbOpenen = nullptr;
    QPushButton* BBok = nullptr;
    QPushButton* bbCancel = nullptr;
    QPushButton* bbAfdrukken = nullptr;

private:
    void ToonFouten();

    TBoekhoudImport m_import;
    TOntvanger m_ontvanger;
    TCodeLeverancier m_leverancier;
    QString m_bestand;
    QString m_fout;
};

// The faults of an import as the results window shows them: the first
// hundred, then a line with the number of the rest.
QStringList GetoondeImportFouten(const QStringList& fouten);
// A fault as the refusal's message quotes it: its first line, cut to the
// width of a message with "..." when longer.
QString ImportFoutAlsRegel(const QString& fout);
