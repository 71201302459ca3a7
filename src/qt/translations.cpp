#include "qt/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace maillor::qt {

QTranslator* loadToolkitTranslations() {
    const QLocale locale;
    if (locale.language() != QLocale::French)
        return nullptr;
    auto* translator = new QTranslator(QCoreApplication::instance());
    // qtbase_fr.qm, from Debian's qt6-translations-l10n.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace maillor::qt
