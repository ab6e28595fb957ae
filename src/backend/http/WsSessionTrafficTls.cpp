/*
 * Instantiates the reading, forwarding, queueing and writing members of WsSession for connections
 * over TlsStream.
 */
#include "backend/http/WsSessionTraffic.ipp"

namespace mageborn::backend {

template void WsSession<TlsStream>::Read();
template void WsSession<TlsStream>::Forward(std::string);
template void WsSession<TlsStream>::Queue(std::string);
template void WsSession<TlsStream>::Write();

}  // namespace mageborn::backend
