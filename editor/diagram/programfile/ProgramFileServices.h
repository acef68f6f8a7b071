#pragma once

// What the program file asks of the command-line build, the frame's dialogs
// and the session controller, which live in higher layers. They register one
// implementation at start; until then there is no batch flag to set, no
// server release, no help and no table of old block types.

class PaletteIconTable;

class ProgramFileServices {
public:
  virtual ~ProgramFileServices() = default;
  // BatchErrorFlag of the command-line build becomes 1.
  virtual void SetBatchErrorFlag() = 0;
  // ServerReleaseText: the server's release as it reported it at connection;
  // empty without a server.
  virtual const char* GetServerReleaseText() = 0;
  // TBaseDialog's Help button: the help topic that belongs to the title.
  virtual void ShowDialogHelp(const char* dialogTitle) = 0;
  // The application's palette icon table over the old block types, built at
  // start; null before.
  virtual PaletteIconTable* GetObsoleteIconTable() = 0;
};

// Registers the implementation and answers the one it replaces; null brings
// back the defaults.
ProgramFileServices* SetProgramFileServices(ProgramFileServices* services);
ProgramFileServices& GetProgramFileServices();
