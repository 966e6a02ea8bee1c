#pragma once

// "Inhoud aangifte": all pages of the current section as lines. The user
// picks one (OK), goes on to the search (F3, "Zoek") or opens the overview
// (Alt+F1, "Overzicht").

#include <QDialog>
#include <QList>
#include <QStringList>

class QListWidget;
class QPushButton;
class TTavSubForm;

struct TInhoudRegel {
    QString Tekst;
    int Pagina = 0;
};
// One line per page of the screen, from its table-of-contents records.
QList<TInhoudRegel> InhoudRegels(TTavSubForm& scherm);

class TFrmDoosZoek : public QDialog {
    Q_OBJECT
public:
    TFrmDoosZoek(const QList<TInhoudRegel>& regels, int huidigePagina, QWidget* eigenaar = nullptr);
    // The page of the chosen line; -1 without one.
    int GekozenPagina() const;

    QListWidget* lbDoosZoek = nullptr;
    QPushButton *bbOk = nullptr, *bbAnnuleer = nullptr, *bbZoek = nullptr, *bbOverzicht = nullptr,
                *bbPrinten = nullptr, *bbHelp = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QList<TInhoudRegel> m_regels;
};

// The main form's contents action (F11) on the return's screens.
void RegistreerInhoudAangifte();
