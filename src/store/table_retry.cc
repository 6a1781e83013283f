/*
 * Repeats a read or write step until it succeeds. The first kSilentRetries failures are retried at
 * once, and each later attempt is preceded by a warning.
 */
#include "store/table_retry.h"

#include "store/stop_program.h"

namespace xfer {

void RetryStep(UserPort& port, const std::string& what, const std::function<bool()>& step) {
  for (int attempt = 0;; ++attempt) {
    if (attempt >= kSilentRetries) {
      const Answer answer =
          port.ShowMessage("No se puede leer o escribir " + what + ". ¿Reintentar?", "",
                           Icon::kWarning, Buttons::kRetryCancel);
      // Retry, OK and Yes go on to the next attempt; any other answer stops the program.
      if (answer != Answer::kRetry && answer != Answer::kOk && answer != Answer::kYes) {
        throw StopProgram("Operación abandonada: no se puede leer o escribir " + what + ".");
      }
    }
    if (step()) return;
  }
}

}  // namespace xfer
