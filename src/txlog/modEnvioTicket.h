#pragma once
#include <QString>
#include <functional>
#include <memory>

class QWidget;
class clsConfig;
class clsObraSocial;
class clsTransaccion;

// What the reprint of the transaction list and the void of the stored ticket window share:
// the insurer they go to, a sender set up from the configuration and the request that refers to
// an earlier ticket.
namespace modEnvioTicket {

// The terminal's default insurer: name equal to DefaultOS and activity, as decimal text, equal
// to DefaultActividad. Error 91 when there is none.
std::shared_ptr<clsObraSocial> ObraSocialPredeterminada(const clsConfig& cfg);
// The insurer of a logged transaction's company, among those named `nombre` (the insurer its row
// shows) when the company has any so named: the default insurer when it is one of them, else
// the only one. Error 91 for none, 5 for several.
std::shared_ptr<clsObraSocial> ObraSocialDeEmpresa(const clsConfig& cfg, const QString& codigoEmpresa,
                                                   const QString& nombre = QString());

// A new sender, also put into TransaccionActual, addressed to the insurer, with the configured
// printer settings, showing the answered ticket and no error list.
std::shared_ptr<clsTransaccion> NuevoEnvio(const clsConfig& cfg, const clsObraSocial& os, bool imprimir);

// Fills the request header of an operation that refers to ticket `ticket`, sends it and reads
// the first error code: a local failure ("-1...") is shown titled "Transacción". True when the
// insurer answered. The sender is finished in every case that reached the client. Without the
// provider's CUIT nothing is sent: the refusal is shown and the result is false.
bool EnviarReferencia(clsTransaccion& tx, qint32 operacion, const QString& cuit, const QString& tarjeta,
                      const QString& ticket, const std::function<void(clsTransaccion&)>& alResponder = {});

// The configuration, or error 91 when start-up could not create it.
const clsConfig& ConfiguracionCargada(const QString& origen);

// Arrow pointer on the window and on the screen.
void PunteroNormal(QWidget* ventana);

}
