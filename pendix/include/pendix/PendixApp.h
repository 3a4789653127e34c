// The application object: one per process. Its instance initialisation is the whole
// life of the program: the language library, the single-instance rule, then the main
// window's own message loop.
#pragma once

class CMainDlg;

class CPendixApp {
public:
    CPendixApp();
    ~CPendixApp();
    CPendixApp(const CPendixApp&) = delete;
    CPendixApp& operator=(const CPendixApp&) = delete;

    // Always false: the program ends when it returns. A second start asks the running
    // program to come to the front and returns at once.
    bool InitInstance();

    // The main window while it runs, else null.
    CMainDlg* m_pMainWnd = nullptr;

    // The one application object, or null.
    static CPendixApp* Instance();
};
