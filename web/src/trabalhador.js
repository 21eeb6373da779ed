// The page's worker: computes cases off the page's thread with the core
// (criarNucleoArrasto, loaded before this script in the same worker). One
// request at a time; the page ends the worker to cancel one.

import { decodificar1252 } from './caso.js';

const nucleo = self.criarNucleoArrasto();

// Texts the core hands out as Windows-1252 bytes.
function textos(resultado) {
  if (resultado.dica instanceof Uint8Array) resultado.dica = decodificar1252(resultado.dica);
  delete resultado.encontrado;
  for (const recusa of resultado.recusas ?? []) recusa.texto = decodificar1252(recusa.texto);
  return resultado;
}

// The buffers of the arrays move to the page instead of being copied.
function transferiveis(resultado) {
  return Object.values(resultado.componentes ?? {}).map((coluna) => coluna.buffer);
}

async function atender({ tipo, id, bytes, nome, modelo, qual, etapa }) {
  const core = await nucleo;
  let resultado;
  if (tipo === 'calcular') {
    let ultimo = 0;
    const progresso = (feitos) => {
      const agora = Date.now();
      if (agora - ultimo < 50) return;
      ultimo = agora;
      self.postMessage({ tipo: 'progresso', id, feitos });
    };
    resultado = core.calcular(bytes, nome, modelo, progresso);
  } else if (tipo === 'csv') {
    resultado = core.csv(bytes, nome, modelo, qual);
  } else if (tipo === 'importar') {
    resultado = core.importarOrk(bytes, etapa);
  } else {
    throw new Error(`pedido desconhecido: ${tipo}`);
  }
  if (resultado.erro) throw new Error(resultado.erro);
  textos(resultado);
  self.postMessage({ tipo: 'resultado', id, resultado }, transferiveis(resultado));
}

self.onmessage = (evento) => {
  atender(evento.data).catch((erro) =>
    self.postMessage({ tipo: 'erro', id: evento.data.id, mensagem: String(erro?.message ?? erro) }));
};
