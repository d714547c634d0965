// The common part of the local test servers that run under Debian's python
// (/usr/bin/python3, which has pyftpdlib and pyOpenSSL): a temporary working
// folder, a certificate for 127.0.0.1, the start and the wait for the port
// the script writes into the file "portti", and the stop.
#pragma once
#include <sys/types.h>

#include <string>

class Python_Palvelin {
 public:
  Python_Palvelin() = default;
  ~Python_Palvelin();  // stops the server and removes the folder
  Python_Palvelin(const Python_Palvelin&) = delete;
  Python_Palvelin& operator=(const Python_Palvelin&) = delete;

  // Makes the working folder under /tmp with the prefix; false on failure.
  bool Tee_Kansio(const char* etuliite);
  // "varmenne.pem" and "avain.pem" for 127.0.0.1 in the folder by openssl;
  // the certificate's path, or empty on failure.
  std::string Tee_Varmenne();
  // Writes the script as "palvelin.py", starts it in the folder with the
  // argument (its output in "palvelin.log") and waits (generous bound) until
  // the port it wrote accepts connections. The port, or -1.
  int Kaynnista(const std::string& skripti, const std::string& argumentti);
  // Stops the server (later connections are refused).
  void Pysayta();

  const std::string& Kansio() const { return kansio_; }
  // The whole file of the working folder; empty when there is none.
  std::string Lue(const std::string& nimi) const;

 private:
  std::string kansio_;
  pid_t lapsi_ = -1;
};
