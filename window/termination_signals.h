#pragma once

class QWidget;

namespace hollowtype {

// SIGTERM and SIGINT (a logout, `kill`, Ctrl+C in the terminal) close
// `window` as the user closes it, so that it writes its settings, instead of
// ending the program on the spot. The signals are caught from this call on
// and handled once the event loop runs.
void CloseOnTerminationSignals(QWidget& window);

}  // namespace hollowtype
