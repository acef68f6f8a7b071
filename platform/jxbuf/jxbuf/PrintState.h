#pragma once

// One print job: the printer choice, the job's device context and its pages.
// A state lives for one command; the printer chosen with the set-up dialog,
// and a context for page metrics, are kept for the whole program until
// cleanup.

#include <windows.h>
#include <commdlg.h>

#include <cstdint>

struct PrintState {
public:
  // The status word.
  static constexpr int32_t kReady = 0;
  static constexpr int32_t kNoPrinter = 1;

  // What get_printer_dc hands out.
  static constexpr int kJobDC = 0;
  static constexpr int kMetricsDC = 1;
  static constexpr int kFreshMetricsDC = 2;

  explicit PrintState(HWND owner);
  ~PrintState();
  PrintState(const PrintState&) = delete;
  PrintState& operator=(const PrintState&) = delete;

  // The job's printer DC, after the printer choice; null and status
  // kNoPrinter when there is no printer or the choice was cancelled.
  HDC make_printer_dc(int flags);
  // kJobDC: this job's DC, else the kept metrics DC; kMetricsDC: the kept
  // metrics DC, made on first use; kFreshMetricsDC: the metrics DC made anew
  // for the current printer. Null when there is no printer. Only the job's
  // own DC ends with the state.
  HDC get_printer_dc(int mode);
  // Nonzero when the job started; makes the job's DC from the current printer
  // when no choice was made before.
  int begin_job(const char* documentName);
  // Nonzero when a page started. A page that cannot start aborts the job:
  // no further page starts and end_page and end_job do nothing.
  int new_page();
  void end_page();
  void end_job();
  // The printer set-up dialog; the printer chosen there is used from then on.
  int setup();
  // Lets go of the kept printer choice and metrics DC.
  void cleanup(int flags);

  int32_t status() const { return m_status; }
  bool job_open() const { return m_jobOpen; }
  bool page_open() const { return m_pageOpen; }

  // The seam of the printer dialogs: when set, it is called in place of
  // PrintDlgA (with the dialog's record as filled for the call) and answers
  // as PrintDlgA does. Answers the one it replaces; null brings PrintDlgA back.
  using DialogRunner = BOOL (*)(PRINTDLGA* dialog);
  static DialogRunner SetDialogRunner(DialogRunner runner);

private:
  void close_job_dc();

  HWND m_owner = nullptr;
  int32_t m_status = kReady;
  HDC m_jobDC = nullptr;
  bool m_jobOpen = false;
  bool m_pageOpen = false;
};
