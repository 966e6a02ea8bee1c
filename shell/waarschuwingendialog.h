#pragma once

// "Waarschuwingen": a warning list as a scrolling list of lines, each with
// the picture of its kind; a line that points to a page of the return is a
// link that closes the dialog and opens the page. The list can be printed.
// In display mode 0 the dialog asks to go on ("Doorgaan", only when the list
// allows sending) or to cancel; in mode 1 it only closes. The list is the
// start parameter and stays the caller's.

#include "shell/tavdlgform.h"

class QPushButton;
class TTavCheckList;
class TWarningList;

class TdlgWaarschuwingen : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TdlgWaarschuwingen(QWidget* eigenaar = nullptr);

    TTavCheckList* TavCheckList1 = nullptr;
    QPushButton *sbPrint = nullptr, *bbTerug = nullptr, *bbOk = nullptr, *bbCancel = nullptr, *bbHelp = nullptr;

    // The page a followed link leads to: its table-of-contents index, or
    // else the link text.
    struct TLinkDoel {
        int TocIndex = -1;
        QString Tekst;
        bool Gevolgd() const { return TocIndex >= 0 || !Tekst.isEmpty(); }
    };
    const TLinkDoel& GevolgdeLink() const { return m_gevolgd; }

    // Fits the height to the lines: at least 100, at most the work area,
    // centred vertically in it.
    void PasHoogteAan();
    void sbPrintClick();

protected:
    void EersteKeerGetoond(void* startParameter) override;
    void VerwerkVerversBericht() override {}
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void TavCheckList1HyperLinkCall(int id, const QString& link);

    TWarningList* m_lijst = nullptr;
    TLinkDoel m_gevolgd;
    bool m_aanpassen = false;
};

// The main window's warnings action: runs the check for inspection into the
// main form's list, shows it with the close button only and, when a link was
// followed, opens its page; the page on screen is refreshed afterwards.
void ToonWaarschuwingen(TTavHoofdForm* hoofd);
void RegistreerWaarschuwingenDialoog();
