/*
 * Builds the start and destruction of WsSession for unencrypted sockets.
 */
#include "backend/http/WsSessionHandshake.ipp"

namespace mageborn::backend {

template void WsSession<beast::tcp_stream>::Run(HttpRequest, std::string);
template WsSession<beast::tcp_stream>::~WsSession();

// Takes over the stream along with the request already read from it.
void RunWsSession(HttpServer::Impl* server, beast::tcp_stream stream, HttpRequest req, std::string remote) {
  std::make_shared<WsSession<beast::tcp_stream>>(server, std::move(stream))->Run(std::move(req), std::move(remote));
}

}  // namespace mageborn::backend
