#pragma once

class QCoreApplication;

namespace zorve {

// Shows Qt's own texts (file dialogs, message box buttons) in Japanese,
// whatever the system's language, like the window's own texts. False when
// Qt's Japanese translation is not installed.
bool use_Qt_Japanese(QCoreApplication& app);

}  // namespace zorve
