/*
 * Builds the receiving members of WsSession for TLS sockets.
 */
#include "backend/http/WsSessionRead.ipp"

namespace mageborn::backend {

template void WsSession<TlsStream>::Read();
template void WsSession<TlsStream>::Forward(std::string);

}  // namespace mageborn::backend
