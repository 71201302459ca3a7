#pragma once

class QTranslator;

namespace maillor::qt {

// Under a French locale, installs Qt's own French strings (context menus,
// dialog buttons), so that the toolkit speaks the window's language. Returns
// the installed translator, owned by the application, or null when the
// locale is not French or the translations are not installed.
QTranslator* loadToolkitTranslations();

} // namespace maillor::qt
