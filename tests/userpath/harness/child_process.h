#pragma once
// Programs the user-path suite runs: the X server, the window manager, the editor and the X tools.
#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

struct KVCommandResult {
  int status = -1;  // the exit status, or -1 when the program could not run or ran out of time
  std::string output;
};

// Runs a program to its end and returns its standard output (standard error is dropped).
KVCommandResult RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                           std::chrono::milliseconds timeout = std::chrono::seconds(30));

// Whether a program of that name is on the PATH.
bool ProgramOnPath(const std::string& name);

// A program that runs beside the tests until Stop() or the end of the object.
class KVChildProcess {
 public:
  KVChildProcess() = default;
  KVChildProcess(const KVChildProcess&) = delete;
  KVChildProcess& operator=(const KVChildProcess&) = delete;
  ~KVChildProcess() { Stop(); }

  // Standard output and error go to outputFile (appended); keepFd stays open in the child.
  bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
             const std::string& outputFile, int keepFd = -1);
  bool Running();
  // SIGTERM, then SIGKILL after the grace time; returns the exit status (-1 when killed or not started).
  int Stop(std::chrono::milliseconds grace = std::chrono::seconds(10));
  pid_t Pid() const { return m_pid; }

 private:
  pid_t m_pid = -1;
  int m_status = -1;
};
