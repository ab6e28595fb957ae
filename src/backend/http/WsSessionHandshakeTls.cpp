/*
 * Builds the start and destruction of WsSession for TLS sockets.
 */
#include "backend/http/WsSessionHandshake.ipp"

namespace mageborn::backend {

template void WsSession<TlsStream>::Run(HttpRequest, std::string);
template WsSession<TlsStream>::~WsSession();

// The stream is moved in, so the caller's object is given up.
void RunWsSession(HttpServer::Impl* server, TlsStream stream, HttpRequest req, std::string remote) {
  std::make_shared<WsSession<TlsStream>>(server, std::move(stream))->Run(std::move(req), std::move(remote));
}

}  // namespace mageborn::backend
