#include "pendix/PendixApp.h"

#include "pendix/HotplugMonitor.h"
#include "pendix/InstanceGuard.h"
#include "pendix/MainDlg.h"

#include <Lingua.h>

namespace { namespace PX_UNIT_ID {
CPendixApp* g_app = nullptr;
}}

CPendixApp::CPendixApp() { PX_UNIT_ID::g_app = this; }

CPendixApp::~CPendixApp() {
    if (PX_UNIT_ID::g_app == this) PX_UNIT_ID::g_app = nullptr;
}

CPendixApp* CPendixApp::Instance() { return PX_UNIT_ID::g_app; }

bool CPendixApp::InitInstance() {
    LinguaInitDLL();

    CInstanceGuard guard;
    if (!guard.Acquire()) {
        // Another Pendix runs: it comes to the front, this one ends without a word.
        CInstanceGuard::Send(CInstanceGuard::kActivate);
        return false;
    }

    CMainDlg dlg;
    m_pMainWnd = &dlg;
    QObject::connect(&guard, &CInstanceGuard::activateRequested, &dlg, &CMainDlg::BringToFront);
    QObject::connect(&guard, &CInstanceGuard::messageReceived, &dlg, &CMainDlg::OnInstanceMessage);
    // A hidraw device appearing is the "connected" message the program raises itself.
    CHotplugMonitor hotplug;
    QObject::connect(&hotplug, &CHotplugMonitor::deviceArrived, &dlg, &CMainDlg::OnWatchConnected);
    hotplug.Start();

    dlg.DoModal();
    m_pMainWnd = nullptr;
    return false;
}
