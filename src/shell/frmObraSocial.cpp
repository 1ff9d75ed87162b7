#include "shell/frmObraSocial.h"

#include "config/GeneralCombos.h"
#include "config/GeneralObrasSociales.h"
#include "config/GeneralConfiguracion.h"
#include "config/clsConfig.h"
#include "config/clsObraSocial.h"
#include "engine/General.h"
#include "entry/EstadoEmuladorPOS.h"
#include "platform/VbError.h"
#include "platform/Dialogs.h"
#include "shell/VentanaPrincipalObraSocial.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

void mostrarError(const std::exception& e) { Dialogs::MsgBox(DescripcionError(e), Vbc::vbCritical, Dialogs::kAppTitle); }

clsConfig& configuracion()
{
    if (!General::gConfig)
        throw VbError(91, QStringLiteral("frmObraSocial"), QStringLiteral("No hay configuración cargada"));
    return *General::gConfig;
}

}

frmObraSocial::frmObraSocial(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmObraSocial"));
    setWindowTitle(QStringLiteral("Obras Sociales"));
    lblObraSocial = new QLabel(QStringLiteral("Actividad y Obra Social Seleccionada"), this);
    lblObraSocial->setObjectName(QStringLiteral("lblObraSocial"));
    lblObraSocial->setWordWrap(true);
    txtObraSocialSeleccionada = new QLineEdit(this);
    txtObraSocialSeleccionada->setObjectName(QStringLiteral("txtObraSocialSeleccionada"));
    txtObraSocialSeleccionada->setReadOnly(true);
    lblObraSocial->setBuddy(txtObraSocialSeleccionada);
    lblEmpresa = new QLabel(this);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    lstObraSocial = new QListWidget(this);
    lstObraSocial->setObjectName(QStringLiteral("lstObraSocial"));

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(lblObraSocial);
    capa->addWidget(txtObraSocialSeleccionada);
    capa->addWidget(lblEmpresa);
    capa->addWidget(lstObraSocial, 1);

    // On the selection, not the current row: a mouse press makes the line current before it
    // selects it, and the arrow keys do both; either way the line is chosen once it is selected.
    connect(lstObraSocial, &QListWidget::itemSelectionChanged, this, [this] {
        m_PulsadaLaElegida = false;
        if (!LineaSeleccionada().isEmpty()) lstObraSocial_Click();
    });
    // A click on the line already selected changes no selection, yet it chooses that insurer
    // again: a default whose store failed is stored then. Nothing else is done again, so the
    // working windows stay open.
    lstObraSocial->viewport()->installEventFilter(this);
    connect(lstObraSocial, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const bool laElegida = m_PulsadaLaElegida && item->isSelected();
        m_PulsadaLaElegida = false;
        if (!laElegida) return;
        QString nombre = item->text();
        QString actividad;
        General::SepararCodigoParentesis(nombre, actividad);
        GuardarPredeterminada(nombre, actividad);
    });
}

bool frmObraSocial::eventFilter(QObject* objeto, QEvent* evento)
{
    // Seen before the list handles the press: whether it falls on the line already selected.
    if (objeto == lstObraSocial->viewport() && evento->type() == QEvent::MouseButtonPress) {
        const QListWidgetItem* item = lstObraSocial->itemAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
        m_PulsadaLaElegida = item && item->isSelected();
    }
    return QWidget::eventFilter(objeto, evento);
}

QString frmObraSocial::Linea(qint16 actividad, const QString& nombre)
{
    return QStringLiteral("(") + QString::number(actividad) + QStringLiteral(") ") + nombre;
}

bool frmObraSocial::Omitida(const QString& nombre)
{
    const QString n = nombre.toUpper();
    return n == QLatin1String("JWK") || n == QLatin1String("OSDE") || n == QLatin1String("OSDE NACIONAL");
}

QStringList frmObraSocial::FormulariosDeObraSocial()
{
    // The capture and the prescription would otherwise go on under the insurer chosen before.
    return {QStringLiteral("frmEmuladorPOS"), QStringLiteral("frmCierres"), QStringLiteral("frmInicio"),
            QStringLiteral("frmOSGenerica"), QStringLiteral("frmVademecum")};
}

QString frmObraSocial::LineaSeleccionada() const
{
    const QListWidgetItem* item = lstObraSocial->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void frmObraSocial::HabilitarSeleccion(bool habilitar) { lstObraSocial->setEnabled(habilitar); }

void frmObraSocial::RefrescarLista()
{
    try {
        int elegida = -1;
        {
            const QSignalBlocker bloqueo(lstObraSocial);
            lstObraSocial->clear();
            clsConfig& cfg = configuracion();
            if (const auto obras = cfg.ObrasSociales())
                for (const auto& os : *obras)
                    if (!Omitida(os->Nombre)) lstObraSocial->addItem(Linea(os->Actividad, os->Nombre));
            if (!cfg.DefaultOS().isEmpty()) {
                const QString buscada = QStringLiteral("(") + cfg.DefaultActividad() + QStringLiteral(") ") + cfg.DefaultOS();
                for (int i = 0; i < lstObraSocial->count() && elegida < 0; ++i)
                    if (lstObraSocial->item(i)->text() == buscada) elegida = i;
                if (elegida >= 0) lstObraSocial->setCurrentRow(elegida);
            }
        }
        if (elegida >= 0) lstObraSocial_Click();
    } catch (const std::exception& e) {
        mostrarError(e);
    }
}

void frmObraSocial::lstObraSocial_Click()
{
    try {
        const QString linea = LineaSeleccionada();
        if (linea.isEmpty()) return;
        QString nombre = linea;
        QString actividad;
        General::SepararCodigoParentesis(nombre, actividad);
        txtObraSocialSeleccionada->setText(linea);
        EstadoEmuladorPOS::Instancia().NombreObraSocial = nombre;
        if (const auto os = General::BuscarObraSocial(nombre, actividad)) {
            General::ObraSocialOnLine = os->OnLine;
            General::ObraSocialUtilizaCSC = os->BitMap ? os->UtilizaCSC : false;
            lblEmpresa->setText(QString::number(os->Empresa));
        }
        if (Principal) Principal->ActualizarTituloPrincipal();
        // A default that cannot be stored must not leave open windows addressed to the old insurer.
        GuardarPredeterminada(nombre, actividad);
        if (Principal) {
            Principal->HabilitarSoloEnLinea(General::ObraSocialOnLine);
            for (const QString& f : FormulariosDeObraSocial()) Principal->DescargarFormulario(f);
        }
    } catch (const std::exception& e) {
        mostrarError(e);
    }
}

void frmObraSocial::GuardarPredeterminada(const QString& nombre, const QString& actividad)
{
    // Only a choice the terminal's row lacks is stored: a list refreshed on the stored default
    // writes nothing, so closing a window never waits for nor fails on a database busy elsewhere.
    // A default set in memory only (the start's table update fills an empty one) is stored.
    try {
        clsConfig& cfg = configuracion();
        if (!cfg.DefaultOSGuardado() || cfg.DefaultOS() != nombre || cfg.DefaultActividad() != actividad) {
            cfg.setDefaultOS(nombre);
            cfg.setDefaultActividad(actividad);
            cfg.UpdateOS();
        }
    } catch (const std::exception& e) {
        mostrarError(e);
    }
}
