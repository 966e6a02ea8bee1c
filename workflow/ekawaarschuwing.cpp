#include "workflow/ekawaarschuwing.h"

#include <mutex>

std::atomic<bool> NieuweEKAsGevonden{false};
std::atomic<bool> TermijnEKAsGevonden{false};
std::atomic<bool> EkaLijstBijStartTonen{true};

namespace {

struct TStaat {
    bool geladen = false;
    TEkaAlertInstellingen instellingen;
    std::function<void(TEkaAlertInstellingen&)> lader;
    std::function<void()> controle;
    // Busy flag and error of the check, behind one lock.
    std::mutex sectie;
    bool bezig = false;
    bool fout = false;
    QString foutTekst;
};

TStaat& Staat()
{
    static TStaat staat;
    return staat;
}

bool& Geladen() { return Staat().geladen; }

const TEkaAlertInstellingen& Instellingen()
{
    TStaat& s = Staat();
    if (!s.geladen) {
        TEkaAlertInstellingen nieuw;
        if (s.lader) s.lader(nieuw);
        s.instellingen = nieuw;
        s.geladen = true;
    }
    return s.instellingen;
}

}  // namespace

void TEKAwarning::HerlaadInstellingen() { Geladen() = false; }

bool TEKAwarning::InstellingenGeladen() { return Geladen(); }

void TEKAwarning::ZetInstellingenGeladen() { Geladen() = true; }

bool TEKAwarning::GetNieuweEKAs() { return Instellingen().NieuweEKAs; }
bool TEKAwarning::GetTermijnbewaking() { return Instellingen().Termijnbewaking; }
bool TEKAwarning::GetShowEKAbijStart() { return Instellingen().ShowEKAbijStart; }
bool TEKAwarning::HeeftEKArechten() { return Instellingen().HeeftRechten; }
int TEKAwarning::GetWelkeEKAs() { return Instellingen().WelkeEKAs; }

void TEKAwarning::ZetLader(std::function<void(TEkaAlertInstellingen&)> lader)
{
    Staat().lader = std::move(lader);
    Geladen() = false;
}

void TEKAwarning::ZetControle(std::function<void()> controle) { Staat().controle = std::move(controle); }

void StartEKAwarning()
{
    TStaat& s = Staat();
    {
        std::lock_guard slot(s.sectie);
        if (s.bezig || !s.controle) return;
    }
    s.controle();
}

bool EKAwarningBezig()
{
    std::lock_guard slot(Staat().sectie);
    return Staat().bezig;
}

bool EKAwarningFout(QString& tekst)
{
    TStaat& s = Staat();
    std::lock_guard slot(s.sectie);
    tekst = s.foutTekst;
    const bool fout = s.fout;
    s.fout = false;
    return fout;
}

void ZetEKAwarningBezig(bool bezig)
{
    std::lock_guard slot(Staat().sectie);
    Staat().bezig = bezig;
}

void ZetEKAwarningFout(const QString& tekst)
{
    std::lock_guard slot(Staat().sectie);
    Staat().fout = true;
    Staat().foutTekst = tekst;
}
