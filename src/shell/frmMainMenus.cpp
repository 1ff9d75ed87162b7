// The main window's menus that choose no operation: reports, printer and configuration, the
// maintenance entries, help, the maker's pages, the about box and the update request.
#include "shell/frmMain.h"
#include "config/GeneralConfiguracion.h"

#include "config/GeneralTablas.h"
#include "config/clsConfig.h"
#include "engine/General.h"
#include "platform/Dialogs.h"
#include "platform/ErrorInesperado.h"
#include "platform/Navegador.h"
#include "platform/Paths.h"
#include "platform/VbError.h"
#include "reports/frmReporte.h"
#include "reports/frmValoraciones.h"
#include "shell/frmImpresoras.h"
#include "shell/frmPassword.h"
#include "shell/GeneralPrincipal.h"
#include "shell/PaginasAyuda.h"
#include "shell/PedidoActualizacion.h"
#include "shell/ProgramasExternos.h"
#include "shell/frmAbout.h"
#include "shell/modVentanas.h"

#include <QAction>
#include <QFileInfo>

namespace {

// The hourglass on the main window for as long as it lives, whatever way the handler leaves.
class PunteroEspera {
public:
    explicit PunteroEspera(QWidget* w) : m_w(w) { m_w->setCursor(Qt::WaitCursor); }
    ~PunteroEspera() { m_w->unsetCursor(); }
    PunteroEspera(const PunteroEspera&) = delete;
    PunteroEspera& operator=(const PunteroEspera&) = delete;

private:
    QWidget* m_w;
};

}

void frmMain::ConectarMenus()
{
    const struct {
        const char* nombre;
        void (frmMain::*manejador)();
    } entradas[] = {
        {"mnuValoraciones", &frmMain::mnuValoraciones_Click},
        {"mnuReportes", &frmMain::mnuReportes_Click},
        {"mnuImpresora", &frmMain::mnuImpresora_Click},
        {"mnuConfigurar", &frmMain::mnuConfigurar_Click},
        {"mnuActualizacion", &frmMain::mnuActualizacion_Click},
        {"mnuTemasAyuda", &frmMain::mnuTemasAyuda_Click},
        {"mnuAyudaQuorvan", &frmMain::mnuAyudaQuorvan_Click},
        {"mnuAyudaCierres", &frmMain::mnuAyudaCierres_Click},
        {"mnuAyudaReclamo", &frmMain::mnuAyudaReclamo_Click},
        {"mnuChat", &frmMain::mnuChat_Click},
        {"mnuContactos", &frmMain::mnuContactos_Click},
        {"mnuActualizarPrestadores", &frmMain::mnuActualizarPrestadores_Click},
        {"mnuInstalarFuente", &frmMain::mnuInstalarFuente_Click},
        {"mnuReiniiarDruvex", &frmMain::mnuReiniiarDruvex_Click},
        {"mnuDescargas", &frmMain::mnuDescargas_Click},
        {"mnuAcerca", &frmMain::mnuAcerca_Click},
    };
    for (const auto& e : entradas)
        if (QAction* a = Menu(QString::fromLatin1(e.nombre))) connect(a, &QAction::triggered, this, e.manejador);
}

void frmMain::mnuReportes_Click()
{
    ErrorInesperado::Proteger([&] {
        General::DescargarFormularios(QString());
        frmReporte::Mostrar(this);
    });
}

// The valuation window is modal and leaves the working windows as they are.
void frmMain::mnuValoraciones_Click()
{
    ErrorInesperado::Proteger([&] { frmValoraciones::Mostrar(this); });
}

// The printer window is not modal: the main window stays usable behind it.
void frmMain::mnuImpresora_Click()
{
    ErrorInesperado::Proteger([&] { frmImpresoras::Mostrar(); });
}

// The access-code dialog in its ordinary form (not the start-up one); the right code opens the
// configuration window.
void frmMain::mnuConfigurar_Click()
{
    ErrorInesperado::Proteger([&] { frmPassword::Inicio(false); });
}

void frmMain::mnuInstalarFuente_Click() {}

void frmMain::mnuAcerca_Click()
{
    ErrorInesperado::Proteger([&] {
        frmAbout acerca(this);
        acerca.Form_Load();
        Dialogs::ExecModal(&acerca);
    });
}

void frmMain::mnuReiniiarDruvex_Click()
{
    ErrorInesperado::Proteger([] { ProgramasExternos::ReiniciarClienteComunicaciones(); });
}

void frmMain::mnuActualizarPrestadores_Click()
{
    try {
        if (General::LicenciaSeleccionada.isEmpty()) {
            Dialogs::MsgBox(QStringLiteral("Debe seleccionar una única licencia para hacer la actualización"),
                            Vbc::vbInformation);
            return;
        }
        bool obras = false, prestadores = false;
        General::CuentaActualizacion cuentaObras, cuentaPrestadores;
        QString sinLeer; // why the stored lists could not be read back
        {
            PunteroEspera espera(this);
            // Both insurer lists, then the providers, for the account in use: one step at a time,
            // so that the user is told which one failed.
            obras = General::ActualizarTablas(false, false, false, false, false, false, true, true, false, false,
                                              false, false, General::LicenciaSeleccionada, &cuentaObras);
            prestadores = General::ActualizarTablas(false, true, false, false, false, false, false, false, false,
                                                    false, false, false, General::LicenciaSeleccionada,
                                                    &cuentaPrestadores);
            // Read again whatever either step stored, even when the other failed: the lists read
            // before would hide the new rows, and a later store from them would delete those rows.
            // Nothing stored, nothing read: refreshing the insurer list closes the working windows.
            if (cuentaObras.guardada || cuentaPrestadores.guardada) {
                try {
                    General::RecargarListasConfiguracion();
                    modVentanas::RefrescarListaObrasSociales();
                } catch (const std::exception& e) {
                    sinLeer = DescripcionError(e);
                }
            }
        }
        // One account of the whole: what was done, why when no message said it, and whether the
        // desk goes on with the lists it had.
        QString texto = obras && prestadores ? QStringLiteral("Se realizó el proceso de actualización")
                        : obras ? QStringLiteral("NO se realizó el proceso de actualización de prestadores; "
                                                 "las obras sociales se actualizaron.")
                        : prestadores ? QStringLiteral("NO se realizó el proceso de actualización de obras sociales; "
                                                       "los prestadores se actualizaron.")
                                      : QStringLiteral("NO se realizó el proceso de actualización");
        if (!cuentaObras.motivo.isEmpty()) texto += QStringLiteral("\r\n") + cuentaObras.motivo;
        if (!sinLeer.isEmpty())
            texto += QStringLiteral("\r\nNo se pudieron volver a leer los prestadores y las obras sociales; "
                                    "se siguen usando los que había.\r\n") +
                     sinLeer;
        Dialogs::MsgBox(texto, obras && prestadores && sinLeer.isEmpty() ? Vbc::vbInformation : Vbc::vbCritical,
                        QStringLiteral("Actualización"));
    } catch (const std::exception& e) {
        Dialogs::MsgBox(DescripcionError(e), Vbc::vbCritical);
    }
}

void frmMain::mnuTemasAyuda_Click()
{
    ErrorInesperado::Proteger([] {
        const QString archivo = PaginasAyuda::ArchivoAyuda(Paths::ProgramDir());
        // No help file is shipped: without one the entry does nothing.
        if (!QFileInfo::exists(archivo)) return;
        if (!Navegador::Abrir(QUrl::fromLocalFile(archivo)))
            Dialogs::MsgBox(QStringLiteral("No se pudo abrir el archivo de ayuda ") + archivo, Vbc::vbInformation);
    });
}

void frmMain::AbrirPagina(const QString& entrada)
{
    ErrorInesperado::Proteger(
        [&] { Navegador::Abrir(PaginasAyuda::Direccion(entrada, Platform::ProgramVersion())); });
}

void frmMain::mnuAyudaQuorvan_Click() { AbrirPagina(QStringLiteral("mnuAyudaQuorvan")); }
void frmMain::mnuAyudaCierres_Click() { AbrirPagina(QStringLiteral("mnuAyudaCierres")); }
void frmMain::mnuAyudaReclamo_Click() { AbrirPagina(QStringLiteral("mnuAyudaReclamo")); }
void frmMain::mnuChat_Click() { AbrirPagina(QStringLiteral("mnuChat")); }
void frmMain::mnuContactos_Click() { AbrirPagina(QStringLiteral("mnuContactos")); }
void frmMain::mnuDescargas_Click() { AbrirPagina(QStringLiteral("mnuDescargas")); }

void frmMain::mnuActualizacion_Click()
{
    ErrorInesperado::Proteger([&] {
        const auto& cfg = General::gConfig;
        PedidoActualizacion::Grabar(General::DirectorioTrabajo, cfg ? cfg->DefaultDirTX() : QString(),
                                    cfg ? cfg->DirTX() : QString(), Platform::ProgramVersion());
    });
}
