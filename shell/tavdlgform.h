#pragma once

// The program's dialogs and free-standing windows.
//
// Dialogs run in one chain: the main window or a dialog starts a dialog,
// which may start one further dialog on top of it, and so on. A dialog is
// never started while the input of the active grid is not accepted, nor
// while its starter already has a dialog running on top of it. Only two
// operations start a dialog: DoeModaleDialoog (create, run modally, free)
// and Activeerdialoog (show an instance kept in a variable, made on demand,
// modally or not). Activating a dialog of the chain releases (hides) the
// dialogs above it; a modal dialog that loses the activation hands it back
// to its starter.
//
// A window form binds return variables with a binding list of its own,
// which is the active list while the window is active.

#include "shell/tavhoofdform.h"

#include <QPointer>

#include <memory>

class QBoxLayout;
class QPushButton;

class TTavDlgForm : public TTavBasisForm, public TDialoogKetenLid {
    Q_OBJECT
public:
    explicit TTavDlgForm(QWidget* eigenaar = nullptr);
    ~TTavDlgForm() override;

    void VoltooiCreatie() override;

    // Creates the dialog (owned by this one) in the variable, runs it
    // modally and frees it; the variable is empty afterwards, also when the
    // run raised. The modal result, or 0 when the start was refused.
    template <class T>
    int DoeModaleDialoog(T*& dialoog, void* data);
    template <class T>
    int DoeModaleDialoogZonderData(T*& dialoog)
    {
        return DoeModaleDialoog(dialoog, nullptr);
    }
    // Shows the dialog of the variable (made, owned by the main window, when
    // the variable is empty), modally or not; false when refused.
    template <class T>
    bool Activeerdialoog(T*& dialoog, void* data, bool modaal);
    template <class T>
    bool ActiveerdialoogZonderData(T*& dialoog, bool modaal)
    {
        return Activeerdialoog(dialoog, nullptr, modaal);
    }

    // Commits the in-place edit of an active column grid; false when the
    // grid refused the value.
    bool RondGridInvoerAf();
    // Releases this dialog and those above it; false when an input is not accepted.
    bool LaatVrij() override;
    void ZetGestartDoor(QWidget* starter, bool modaal) override;
    static TTavHoofdForm* HoofdForm() { return ::HoofdForm(); }
    // A button of the dialog's button row: named, not taking Enter on focus,
    // added to the row.
    QPushButton* VoegKnopToe(QBoxLayout* rij, const QString& tekst, const char* naam);

    TTavDlgForm* KindDialoog() const { return m_kind.data(); }
    QWidget* Starter() const { return m_starter.data(); }
    bool Modaal() const { return m_modaal; }
    bool CorrectGestart() const { return m_correctGestart; }
    // Hidden when the chain above its starter is released.
    bool VerbergBijVrijgeven = true;

    // The activation of the chain: releases the dialogs above this one,
    // links the chain up to the main window and loads the dialog.
    void ActiveerKeten(bool geerfd);
    void KoppelAanOuders();
    // The deactivation: hands the activation back to the starter when this
    // dialog runs modally and has no dialog above it.
    void Deactiveer();

protected:
    void InitVlag() override { ZetRegistreerVlag(false); }
    bool MagSluiten() override;
    void VerwerkVerversBericht() override;
    void EscapeToets() override;
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // Gives the dialog the current scheme's colours and the font `naam`.
    void PasKleurenEnFontToe(int grootte, const QString& naam);

private:
    // Scales the dialog to the main window's font size and gives it the
    // scheme's colours and the main window's font.
    void PasLettertypeAan();
    void Markeer(TTavDlgForm* kind, QWidget* starter, void* data, bool modaal);
    static bool MagStarten(TTavDlgForm* starter);

    QPointer<TTavDlgForm> m_kind;
    bool m_modaal = false;
    QPointer<QWidget> m_starter;
    bool m_correctGestart = false;
};

template <class T>
int TTavDlgForm::DoeModaleDialoog(T*& dialoog, void* data)
{
    if (!MagStarten(this)) return 0;
    // Whatever happens, the variable is empty and the cursor normal afterwards.
    struct Wis {
        T*& v;
        ~Wis()
        {
            v = nullptr;
            TTavHoofdForm::HerstelCursor();
        }
    } wis{dialoog};
    TTavHoofdForm::ZetWachtCursorAan();
    std::unique_ptr<T> form(MaakTavForm<T>(this));
    dialoog = form.get();
    Markeer(form.get(), this, data, true);
    TTavHoofdForm::HerstelCursor();
    const int resultaat = form->exec();
    TTavHoofdForm::VerwerkWachtendeBerichten();
    return resultaat;
}

template <class T>
bool TTavDlgForm::Activeerdialoog(T*& dialoog, void* data, bool modaal)
{
    if (!MagStarten(this)) return false;
    m_modaal = modaal;
    if (!dialoog) {
        TTavHoofdForm::ZetWachtCursorAan();
        try {
            dialoog = MaakTavForm<T>(HoofdForm() ? static_cast<QWidget*>(HoofdForm()) : this);
        } catch (...) {
            TTavHoofdForm::HerstelCursor();
            throw;
        }
        TTavHoofdForm::HerstelCursor();
    }
    Markeer(dialoog, this, data, false);
    if (modaal) dialoog->exec();
    else dialoog->show();
    return true;
}

class TTavWindowForm : public TTavBasisForm {
    Q_OBJECT
public:
    explicit TTavWindowForm(QWidget* eigenaar = nullptr);
    ~TTavWindowForm() override;

    void KoppelVariabelen() override;
    TVarList* VarLijst() const { return m_lijst.get(); }

protected:
    bool event(QEvent* e) override;

private:
    std::unique_ptr<TVarList> m_lijst;
};
