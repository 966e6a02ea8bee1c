#pragma once

// "Wizard nieuwe aangifte": the start of a new return in the database, in two
// pages. The first chooses the declarant: a new person (entered in the
// personal-data dialog) or a person of the database (the client chooser);
// the second names the return and, in a secured database, its document
// group. The wizard only decides: OK fills the caller's TNieuwDbParam, from
// which the main form makes the return. A client who already has a return
// of 2021 gets the choice to go on with it, replace it or choose another.

#include "foundation/errormessage.h"
#include "shell/nieuweaangifte.h"
#include "shell/tavdlgform.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

class TdlgNieuwDb : public TTavDlgForm {
    Q_OBJECT
public:
    explicit TdlgNieuwDb(QWidget* eigenaar = nullptr);

    QStackedWidget* Paginas = nullptr;
    QWidget* tshKiesAangever = nullptr;
    QWidget* tshNaamAangifte = nullptr;
    QRadioButton* rbNieuwPersoon = nullptr;
    QRadioButton* rbKiesPersoon = nullptr;
    QLabel* LNaamaangever = nullptr;
    QLineEdit* kgNaamAangifte = nullptr;
    QLabel* LOpslagtabel = nullptr;
    QComboBox* cbxOpslagtabel = nullptr;
    QPushButton* bbVorige = nullptr;
    QPushButton* bbVolgende = nullptr;
    QPushButton* bbVoltooien = nullptr;
    QPushButton* bbCancel = nullptr;
    QPushButton* bbHelp = nullptr;

    // The document kind and stored file name of a return name: the main
    // window's unless set before the wizard shows.
    QString SoortDocument;
    std::function<QString(const QString& naam)> DocumentBestandsnaam;

    void Volgende();
    void Vorige();
    void Voltooien();
    // The chosen declarant: from the client chooser, or entered or edited
    // in the personal-data dialog.
    void KiesPersoon();
    void InvoerenPersoon();

protected:
    void EersteKeerGetoond(void* startParameter) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ToonPagina(int pagina);
    // The client's return of 2021, when there is one: true when the wizard
    // goes on to the name check; `sluiten` when it closes with OK at once.
    bool ControleerBestaandeAangifte(bool& sluiten);
    // The name's check: the refusal's text, or empty when the name may be used.
    bool ControleerNaam(QString& melding);
    // Messages and questions of this dialog's own keep the dialog active
    // meanwhile, so that the dialog chain does not release it.
    int Meld(const QString& melding, TMsgDlgType soort, TMsgDlgButtons knoppen);
    bool m_melding = false;
    TNieuwDbParam* m_param = nullptr;
    TNieuwDbParam m_eigen;
};
