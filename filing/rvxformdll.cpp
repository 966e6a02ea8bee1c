#include "filing/rvxformdll.h"

#include "foundation/hoofdvensterdiensten.h"

#include <QFileInfo>

namespace {
std::unique_ptr<TRvxFormDLL>& Wrapper()
{
    static std::unique_ptr<TRvxFormDLL> wrapper;
    return wrapper;
}
}  // namespace

TRvxFormDLL* RvxFormDLL() { return Wrapper().get(); }
void ZetRvxFormDLL(std::unique_ptr<TRvxFormDLL> wrapper) { Wrapper() = std::move(wrapper); }

bool HaalRVXdirsUitINI(const QString& programmaSectie, TRvxMappen& mappen)
{
    const QString bapi = QStringLiteral("Bapi");
    auto lees = [&bapi](const char* sleutel) { return LeesInstelling(bapi, QLatin1String(sleutel)).trimmed(); };
    mappen.BapiDir = lees("Bapi_DIR");
    mappen.BapiDirProg = lees("Bapi_DIR_PROG");
    mappen.InDir = lees("In_Dir");
    mappen.UitDir = lees("Uit_dir");
    mappen.DirVerzendverslag = lees("Dir_Verzendverslag");
    mappen.WebDir = lees("Web_dir");
    mappen.TempDir = lees("TEMP_dir");
    mappen.LocalSettingsBapiDir = lees("LocalSettingsBapiDir");
    mappen.StartRvx = LeesInstelling(programmaSectie, QStringLiteral("StartRVX"), QStringLiteral("1")).trimmed() != QLatin1String("0");
    return !mappen.BapiDir.isEmpty() && QFileInfo(mappen.BapiDir).isDir();
}

TRvxDiensten& RvxDiensten()
{
    static TRvxDiensten diensten;
    return diensten;
}
